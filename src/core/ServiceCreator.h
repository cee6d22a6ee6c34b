#pragma once

#include <memory>

#include "src/core/IQuillService.h"

namespace Quillmere {

// A configuration object that makes one service; Core asks each of its creators once per boot.
class ServiceCreator {
public:
    virtual ~ServiceCreator() = default;
    virtual std::shared_ptr<IQuillService> CreateService() = 0;
};

}  // namespace Quillmere

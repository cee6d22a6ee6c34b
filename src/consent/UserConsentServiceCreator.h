#pragma once
// Makes a new consent service with the settings asset it is given; a creator in Core's list.

#include <memory>

#include "src/core/ServiceCreator.h"

namespace Quillmere {

struct UserConsentSettings;

class UserConsentServiceCreator : public ServiceCreator {
public:
    std::shared_ptr<UserConsentSettings> settings;

    std::shared_ptr<IQuillService> CreateService() override;
};

}  // namespace Quillmere

#pragma once
// Marks an object that should exist only in development builds: it says so in the log when it
// is created, so that one left in a release build is noticed.

#include "engine/core/Behaviour.h"

namespace Quillmere {

class DebugOnly : public engine::Behaviour {
public:
    void Awake() override;
};

}  // namespace Quillmere

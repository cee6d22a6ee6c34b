#pragma once
// The raycasters of the current runtime that are enabled, in the order they were enabled. Kept
// per runtime so that a finished test or scene leaves nothing behind.

#include <vector>

#include "engine/core/RuntimeSystem.h"

namespace engine {

class BaseRaycaster;

class RaycasterManager final : public RuntimeSystem {
public:
    // The manager of the current runtime, added on first use.
    static RaycasterManager& Get();

    void AddRaycaster(BaseRaycaster* raycaster);
    void RemoveRaycaster(BaseRaycaster* raycaster);
    const std::vector<BaseRaycaster*>& GetRaycasters() const { return raycasters_; }

private:
    std::vector<BaseRaycaster*> raycasters_;
};

}  // namespace engine

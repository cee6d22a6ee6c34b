#pragma once
// Scene changes for controls to call: at once, or in the background with its progress reported.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace Quillmere {

class GotoScene : public engine::Behaviour {
public:
    // The running background load, absent when none runs.
    std::optional<engine::Coroutine> isLoading;

    bool IsLoading() const { return isLoading.has_value(); }
    void GotoDirect(const std::string& scene);
    // A second call while a load runs does nothing; `action` (may be empty) gets the progress,
    // 0 to 1, every frame until the load is done.
    void GotoAsync(const std::string& scene, std::function<void(float)> action);

private:
    engine::Routine _Goto(std::string scene, std::function<void(float)> action);
};

}  // namespace Quillmere

#pragma once
// Answers the platform's low-memory notices by having the engine free every asset that nobody
// holds any more. A purge costs a hitch, so notices are ignored for memoryPurgeDelay seconds after
// a purge starts and after a scene loads (a load frees and builds a great deal on its own).

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace engine {
class Scene;
}

namespace Quillmere {

class ApiTimer;

class LazyUnloader : public engine::Behaviour {
public:
    LazyUnloader();
    ~LazyUnloader() override;

    float memoryPurgeDelay = 5.0f;

    void OnEnable() override;
    void OnDisable() override;

    void ResetPurgeTimer();
    // Nothing while a purge runs.
    void StartPurging();

private:
    void OnSceneLoaded(engine::Scene& scene);
    void OnLowMemory();
    engine::Routine Purge();

    // Seconds since the scene loaded; notices before it are ignored.
    float lastPurge_ = 0.0f;
    // Starts set: the warning is written only after something has cleared it.
    bool hasWarned_ = true;
    engine::Coroutine purging_;
    std::unique_ptr<ApiTimer> timer_;
};

}  // namespace Quillmere

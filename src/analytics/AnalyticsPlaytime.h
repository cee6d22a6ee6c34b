#pragma once
// Feeds the game's frame time to the analytics play-time tracker every frame, once Core has
// booted and the analytics service is found.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace Quillmere {

class AnalyticsService;

class AnalyticsPlaytime : public engine::Behaviour {
public:
    void Awake() override;
    void Update() override;

    bool HasService() const { return !analytics_.expired(); }

private:
    engine::Routine FindService();

    // Weak: Core owns the service, and a new boot replaces it.
    std::weak_ptr<AnalyticsService> analytics_;
    engine::Coroutine findService_;
};

}  // namespace Quillmere

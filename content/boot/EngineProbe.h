#pragma once
// Sits in the boot scene until the game's own scenes exist: it counts what the engine ran, so
// that a headless run can say so.

#include <cstdint>

#include "engine/core/Behaviour.h"

namespace content {

class EngineProbe : public engine::Behaviour {
public:
    std::int64_t updates = 0;
    std::int64_t fixedSteps = 0;
    std::int64_t lateUpdates = 0;
    std::int64_t routineTicks = 0;  // once a second of game time

    void Start() override;
    void FixedUpdate() override { ++fixedSteps; }
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }

private:
    engine::Routine Tick();
};

}  // namespace content

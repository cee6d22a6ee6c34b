#pragma once
// Pressing the game's menus as a player does: a finger down on the middle of a control and up
// again in the next frame, or a key pressed and released; time passes in the frames between.

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSource.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"

namespace fighttest {

// An overlay canvas's world space is screen pixels.
inline engine::Vector2 ScreenCentre(const engine::Component& control) {
    std::array<engine::Vector3, 4> corners;
    static_cast<const engine::RectTransform&>(control.transform()).GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

inline void Tap(engine::Runtime& rt, const engine::Component& control) {
    const engine::Vector2 at = ScreenCentre(control);
    engine::InputSource::BeginTouch(0, at);
    rt.Step();
    engine::InputSource::EndTouch(0, at);
    rt.Step();
    // Past the controls' refusal of a second tap, so that the next tap counts.
    rt.StepSeconds(0.25);
}

inline void PressKey(engine::Runtime& rt, engine::KeyCode key) {
    engine::InputSource::PressKey(key);
    rt.Step();
    engine::InputSource::ReleaseKey(key);
    rt.Step();
}

}  // namespace fighttest

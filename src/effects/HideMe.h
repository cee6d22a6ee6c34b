#pragma once
// Keeps an object hidden until something shows it: hidden at creation when onAwake, and hidden
// at the end of the frame whenever this component is switched off.

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace Quillmere {

class HideMe : public engine::Behaviour {
public:
    bool onAwake = true;

    void Awake() override;
    void OnDisable() override { Hide(); }
    void Hide();

private:
    engine::Coroutine hiding_;
};

}  // namespace Quillmere

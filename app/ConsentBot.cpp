#include "app/ConsentBot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Toggle.h"
#include "src/consent/UI_GDPRScreen.h"

namespace arena {
namespace {

// Presses and lifts the left button over the control's centre, a frame apart, as a mouse would.
engine::Routine Tap(const engine::Transform& control, int& taps) {
    const engine::Vector2 at = engine::RectTransformUtility::WorldToScreenPoint(nullptr, control.position());
    engine::InputSource::MoveMouse(at);
    co_await engine::NextFrame();
    engine::InputSource::PressMouseButton(0);
    co_await engine::NextFrame();
    engine::InputSource::ReleaseMouseButton(0);
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    ++taps;
}

}  // namespace

void ConsentBot::Awake() {
    // The screen outlives the first scene, and so must whoever answers it.
    engine::Object::DontDestroyOnLoad(gameObject());
}

void ConsentBot::Start() {
    StartCoroutine(Respond());
}

engine::Routine ConsentBot::Respond() {
    // The screen shows only when the check asks for it (in the GDPR time zones, without a stored
    // answer); give it a few seconds of the splash to appear.
    engine::Ref<Quillmere::UI_GDPRScreen> screen;
    for (int frame = 0; frame < 600 && !screen; ++frame) {
        screen = engine::FindObjectOfType<Quillmere::UI_GDPRScreen>();
        if (!screen) co_await engine::NextFrame();
    }
    if (!screen || !screen->toggle || !screen->accept) co_return;
    co_await Tap(screen->toggle->transform(), taps);
    if (answer == Answer::Deny) {
        if (screen && screen->toggle) co_await Tap(screen->toggle->transform(), taps);
    } else if (screen && screen->accept && screen->accept->gameObject().activeInHierarchy()) {
        co_await Tap(screen->accept->transform(), taps);
    }
    answered = true;
}

}  // namespace arena

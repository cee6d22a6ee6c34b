/*
 * Fades the splash images out over the scene that follows, then destroys or deactivates their
 * object. Awake publishes the instance, through which the static call starts the coroutine that
 * lowers the alpha frame by frame.
 */
#include "src/game/SplashScreenFade.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace Quillmere {

SplashScreenFade* SplashScreenFade::instance = nullptr;

SplashScreenFade::~SplashScreenFade() {
    if (instance == this) instance = nullptr;
}

void SplashScreenFade::Awake() {
    // Without this the object would go with the splash scene before the game asks for the fade.
    engine::Object::DontDestroyOnLoad(gameObject());
    instance = this;
}

void SplashScreenFade::FadeOutScreen() {
    if (instance) instance->FadeOut();
}

void SplashScreenFade::FadeOut() {
    // Every restart asks for a fade; a finished one is not repeated.
    if (didFadeOut) return;
    StartCoroutine(_Fade());
}

engine::Routine SplashScreenFade::_Fade() {
    float t = 0;
    // With a fadeLength of 2, a 0.1 second frame adds 0.05 to t, so alpha drops from 1 to 0.95.
    const float speed = 1.0f / fadeLength;
    while (t <= 1) {
        t += engine::Time::deltaTime() * speed;
        SetAlpha(1 - std::min(t, 1.0f));
        co_await engine::NextFrame();
    }
    SetAlpha(0);
    didFadeOut = true;
    if (destroyWhenDone) {
        // Cleared first, so later calls do not reach an object about to be destroyed.
        if (instance == this) instance = nullptr;
        engine::Object::Destroy(gameObject());
    } else {
        gameObject().SetActive(false);
    }
}

void SplashScreenFade::SetAlpha(float alpha) {
    const auto fade = [alpha](engine::Image* image) {
        if (!image) return;
        engine::Color c = image->color();
        c.a = alpha;
        image->SetColor(c);
    };
    fade(logo.get());
    for (const auto& segment : splashSegments)
        fade(segment.get());
}

}  // namespace Quillmere

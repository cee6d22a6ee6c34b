/*
 * Starts a fresh colour fade for each text and reports its colours through onColorChange, one per
 * frame, until Animate ends or is stopped.
 */
#include "src/ui/kit/TextColorAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace Quillmere {

void TextColorAnimation::Awake() {
    if (hideOnAwake) HideNow();
}

void TextColorAnimation::OnDisable() {
    // Only the component was switched off: the object goes with it.
    if (hideWhenDone && gameObject().activeInHierarchy()) gameObject().SetActive(false);
}

void TextColorAnimation::HideNow() {
    // Stopped first, so that a running fade cannot paint over the transparent colour.
    StopCoroutine(animation_);
    onColorChange.Invoke(engine::Color(0, 0, 0, 0));
}

void TextColorAnimation::Restart() {
    if (hideOnAwake) {
        HideNow();
        return;
    }
    StopCoroutine(animation_);
    gameObject().SetActive(true);
}

void TextColorAnimation::SetTextNoFormat(std::string_view text) {
    SetTextEvent::SetTextNoFormat(text);
    // The text has already gone out above; an inactive object only misses the fade.
    if (!gameObject().activeInHierarchy()) return;
    StopCoroutine(animation_);
    animation_ = StartCoroutine(Animate());
}

engine::Routine TextColorAnimation::Animate() {
    float t = 0.0f;
    while (t < fadeTime) {
        t += engine::Time::deltaTime();
        onColorChange.Invoke(colorOverTime.Evaluate(engine::Mathf::InverseLerp(0.0f, fadeTime, t)));
        co_await engine::NextFrame();
    }
    // Sends the exact end colour, also when a fadeTime of 0 skips the loop.
    onColorChange.Invoke(colorOverTime.Evaluate(1.0f));
    whenDone.Invoke();
    if (hideWhenDone) gameObject().SetActive(false);
}

}  // namespace Quillmere

/*
 * Runs one damage number through its life with timed routines. Set sizes and writes it, then
 * starts the wait that ends in HideNumber. That triggers the animation and either destroys the
 * number later or lets ReturnAfter hand it to its layer, which may call Set on it again.
 */
#include "src/ui/UI_Damage.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "src/game/AnimatorExtension.h"
#include "src/ui/UI_DamageNumbers.h"
#include "src/util/NumberFormatter.h"

namespace {
// How long the hide animation has before the number goes.
constexpr float kRemoveAfterHide = 5;
}  // namespace

void UI_Damage::Set(float damage) {
    // With the default range 1 to 3 and reference 10, damage 5 gives 1.5, 2 gives 0.6 raised to 1,
    // and 20 gives 6 cut to 3.
    const float s = sizeRange.Clamp(sizeRange.max * damage / damageReference);
    transform().SetLocalScale(engine::Vector3::one * s);
    text_.clear();
    text_.push_back('-');
    // The general format keeps 7 significant digits for a float: 11.0000002 shows as 11.
    Quillmere::AppendNumber(text_, damage);
    if (damageText) damageText->SetText(text_);
    StartCoroutine(HideAfter(aliveTime));
}

engine::Routine UI_Damage::HideAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    HideNumber();
}

void UI_Damage::HideNumber() {
    if (animator) Quillmere::AnimatorExtension::SetTrigger(*animator, hide);
    if (owner) {
        StartCoroutine(ReturnAfter(kRemoveAfterHide));
    } else {
        engine::Object::Destroy(gameObject(), kRemoveAfterHide);
    }
}

engine::Routine UI_Damage::ReturnAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // Looked up again after the wait, since the layer may have been destroyed in those seconds.
    if (UI_DamageNumbers* layer = owner.get()) {
        layer->Return(*this);
    } else {
        engine::Object::Destroy(gameObject());
    }
}

#pragma once
// One floating damage number: "-" and the damage, larger for bigger hits (sizeRange.max at
// damageReference and above, never below sizeRange.min). After aliveTime it plays the
// template's "Hide" animation and is gone 5 seconds later: back to the layer that showed it, or
// removed when it has none.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "src/game/AnimatorParameter.h"
#include "src/util/MinMaxFloat.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

class UI_DamageNumbers;

class UI_Damage : public engine::Behaviour {
public:
    // The layer that keeps this number for later hits, if any.
    engine::Ref<UI_DamageNumbers> owner;
    engine::Ref<engine::Text> damageText;
    engine::Ref<engine::Animator> animator;
    Quillmere::AnimatorParameter hide{"Hide"};
    float aliveTime = 1;
    Quillmere::MinMaxFloat sizeRange{1, 3};
    float damageReference = 10;

    void Set(float damage);
    void HideNumber();

private:
    engine::Routine HideAfter(float seconds);
    engine::Routine ReturnAfter(float seconds);

    std::string text_;
};

#pragma once
// One floating damage number: "-" and the damage, larger for bigger hits (sizeRange.max at
// damageReference and above, never below sizeRange.min). After aliveTime it plays the
// template's "Hide" animation and is removed 5 seconds later.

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

class UI_Damage : public engine::Behaviour {
public:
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

    std::string text_;
};

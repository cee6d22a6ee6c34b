#pragma once
// The auto-attack: after standing still for attackStartDelay the warrior turns to the closest
// enemy in detectRange and swings every attackRate seconds; each blow strikes every enemy in
// attackRange. The ring shows while a swing is possible.

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "src/game/Timer.h"
#include "src/game/TriggerZone.h"
#include "src/player/StaminaSetting.h"

namespace engine {
class GameObject;
}

class AutoAttackSettings : public StaminaSetting {
public:
    float attackStartDelay = 0.15f;
    float damage = 1;
    float attackRate = 0.5f;
    // Per second.
    float rotationFactor = 10;
    engine::Ref<Quillmere::TriggerZone> detectRange;
    engine::Ref<Quillmere::TriggerZone> attackRange;
    engine::Ref<engine::GameObject> autoAttackRangeIndicator;
    engine::Color enoughStaminaRangeColor = engine::Color::white;
    engine::Color notEnoughStaminaRangeColor = engine::Color::white;
    // The swing rate; made at the warrior's start-up, reading done until its first start.
    Quillmere::Timer autoAttackTimer;
};

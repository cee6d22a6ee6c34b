#pragma once
// The dash attack: a move that damages every enemy in its zone once and knocks it back. The
// extra range reaches a little past the move, for aiming and for the wall test.

#include "engine/core/Ref.h"
#include "src/game/TriggerZone.h"
#include "src/player/AutoAim.h"
#include "src/player/MovementSettings.h"

class DashAttackSettings : public MovementSettings {
public:
    float damage = 0;
    float dashAttackExtraRange = 1;
    engine::Ref<Quillmere::TriggerZone> trigger;
    // Used instead of `trigger` while the spin-dash power-up is on.
    engine::Ref<Quillmere::TriggerZone> spinTrigger;
    AutoAim autoAim;
};

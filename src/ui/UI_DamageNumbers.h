#pragma once
// Floating damage numbers: one number per hit, a little off the hit point at random so that
// numbers of quick hits do not stack, under this node of the world-space layer (so they face the
// camera). A number that has played out comes back here hidden and serves a later hit, so a fight
// makes new numbers only while more are on screen than ever before. While the component is
// disabled (the player switched damage numbers off) a hit shows none.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class UI_Damage;

class UI_DamageNumbers : public engine::Behaviour {
public:
    // A template with a UI_Damage on its root.
    engine::Prefab damagePrefab;
    float randomnessScale = 1;

    void Spawn(const engine::Vector3& pos, float damage);
    // A number of this layer whose time is over: hidden, kept for the next hit.
    void Return(UI_Damage& number);

private:
    std::vector<engine::Ref<UI_Damage>> idle_;
};

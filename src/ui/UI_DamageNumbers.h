#pragma once
// Floating damage numbers: one new number per hit, a little off the hit point at random so that
// numbers of quick hits do not stack, under this node of the world-space layer (so they face the
// camera). Numbers remove themselves. While the component is disabled (the player switched
// damage numbers off) a hit shows none.

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/math/Vector3.h"

class UI_DamageNumbers : public engine::Behaviour {
public:
    // A template with a UI_Damage on its root.
    engine::Prefab damagePrefab;
    float randomnessScale = 1;

    void Spawn(const engine::Vector3& pos, float damage);
};

#pragma once
// The pool of enemy health bars under the world-space layer. A bar's width follows the enemy's
// maximum health: referenceSize for referenceHealth, in proportion, never wider than maximumSize.

#include "engine/core/Ref.h"
#include "src/enemies/PrefabPool.h"
#include "src/game/Events.h"
#include "src/ui/HealthbarData.h"
#include "src/ui/UI_WorldFillbar.h"

namespace engine {
class Transform;
}

class UI_HealthBars : public PrefabPool<UI_WorldFillbar> {
public:
    float referenceHealth = 20;
    float referenceSize = 2;
    float maximumSize = 5;

    // A bar from the pool, set up for the enemy and following `listenEvent` (starting full).
    UI_WorldFillbar* AddHealthbar(engine::Transform* targetTransform,
                                  Quillmere::FloatEvent& listenEvent, const HealthbarData& data,
                                  float maxHealth);
    // Back to the pool, hidden.
    void RemoveHealthbar(UI_WorldFillbar& healthBar);
    // Every bar handed out places itself.
    void HandleUpdate() override;
};

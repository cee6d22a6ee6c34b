#pragma once
// In-run power-up: the warrior swaps its weapon for the axe, and its attack hit boxes and the
// auto-attack range ring grow by `hitboxScale`. The ring's own scale is recorded the first time
// the axe comes out, so switching it on again never grows the ring twice.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "src/player/PowerUp.h"

namespace engine {
class FeedbackPlayer;
class GameObject;
class Transform;
}  // namespace engine

class WarriorAxe : public PowerUp {
public:
    engine::Ref<engine::GameObject> playerWeapon;
    engine::Ref<engine::GameObject> warriorAxe;
    float hitboxScale = 2;
    std::vector<engine::Ref<engine::GameObject>> hitboxes;
    engine::Ref<engine::FeedbackPlayer> activateFeedbacks;
    engine::Ref<engine::Transform> attackRangeIndicator;

    void Enable() override;
    void Disable() override;

private:
    engine::Vector3 originalScale = engine::Vector3::one;
    bool first = false;
};

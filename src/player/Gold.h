#pragma once
// One gold coin, dropped by a dying enemy. It scatters with one impulse, lies still for
// pickupDelay, then waits for the warrior to come within followRange; from then on it flies
// to the warrior (fast from far, slower near) however far the warrior runs, and is collected
// within pickUpRange. It is worth the gold-drop amount at the moment it is collected.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "src/util/MinMaxFloat.h"

namespace engine {
class FeedbackPlayer;
class Rigidbody;
class Transform;
}  // namespace engine

class Gold : public engine::Behaviour {
public:
    engine::Ref<engine::Rigidbody> body;
    // Played when collected.
    engine::Ref<engine::FeedbackPlayer> onPickUp;
    float upwardsForce = 2;
    float horizontalForce = 2;
    float followRange = 10;
    float pickUpRange = 2;
    float pickupDelay = 2;
    // Units per second, from near to far.
    Quillmere::MinMaxFloat speedRange{1, 10};

    bool IsFollowing() const { return playerWasInRange; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Collect();

    // Without a warrior (it is gone, or the scene has none) the coin just lies there.
    engine::Ref<engine::Transform> player;
    float pickUpTime = 0;
    bool playerWasInRange = false;
};

/*
 * A coin is thrown in Awake, finds the warrior in Start, then measures the distance in each Update
 * once its delay is over. The first measurement within followRange sets a flag that is never
 * cleared, and Collect ends the coin's life.
 */
#include "src/player/Gold.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "src/player/PlayerController.h"

void Gold::Awake() {
    const engine::Vector2 scatter = engine::Random::insideUnitCircle();
    if (body) {
        body->AddForce({scatter.x * horizontalForce, upwardsForce, scatter.y * horizontalForce},
                       engine::ForceMode::Impulse);
    }
    pickUpTime = engine::Time::time() + pickupDelay;
}

void Gold::Start() {
    // Looked up here, not in Awake, because the warrior publishes itself in its own Awake.
    if (PlayerController* warrior = PlayerController::i) player = &warrior->transform();
}

void Gold::Update() {
    if (engine::Time::time() < pickUpTime) return;
    engine::Transform* warrior = player.get();
    if (!warrior) return;
    const engine::Vector3 to = warrior->position();
    const engine::Vector3 at = transform().position();
    const float d = engine::Vector3::Distance(to, at);
    if (d <= pickUpRange) {
        Collect();
        return;
    }
    if (playerWasInRange) {
        // With the default ranges a coin 5 away flies at 5.5, halfway between 1 and 10; beyond
        // followRange it stays at 10.
        const float speed = speedRange.Lerp(engine::Mathf::Clamp01(d / followRange));
        transform().SetPosition(
            engine::Vector3::MoveTowards(at, to, speed * engine::Time::deltaTime()));
    } else {
        playerWasInRange = d <= followRange;
    }
}

void Gold::Collect() {
    if (PlayerController* warrior = PlayerController::i) warrior->AddGold();
    if (onPickUp) onPickUp->PlayFeedbacks();
    engine::Object::Destroy(gameObject());
}

#pragma once
// A shot of the ranged enemies: launched along its forward axis when it is created, it ends when
// its lifetime runs out, when it touches level geometry ("World" layer), or when it touches the
// warrior ("Player" layer), which it hurts first. It passes through everything else, enemies and
// other shots included. Trigger volumes are not bodies it can touch: the warrior's own reach and
// detection zones live on its layer too.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "src/game/Timer.h"

namespace engine {
class Collider;
class FeedbackPlayer;
class Rigidbody;
}  // namespace engine

class Projectile : public engine::Behaviour {
public:
    engine::Ref<engine::Rigidbody> body;
    // World units per second along the forward axis at launch.
    float speed = 1;
    // Seconds.
    float aliveTime = 5;

private:
    Quillmere::Timer aliveTimer;

public:
    // Optional: played as the shot ends.
    engine::Ref<engine::FeedbackPlayer> onDeath;
    // What the shot takes from the warrior; the enemy that fires it sets it.
    float damage = 1;

    bool IsEnding() const { return ending_; }

    void Awake() override;
    void Update() override;
    // Ends the shot: its feedback (left behind where the shot ended, when the shot carries it),
    // then the object goes at the end of the frame. Once only: a
    // second contact in the same step, or the lifetime running out meanwhile, changes nothing.
    virtual void Death();
    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool ending_ = false;
};

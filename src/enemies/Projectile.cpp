#include "src/enemies/Projectile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "src/player/PlayerController.h"

namespace {

const int kWorldLayer = engine::LayerMask::NameToLayer("World");
const int kPlayerLayer = engine::LayerMask::NameToLayer("Player");
// Long enough for an impact's burst and sound to play out after the shot is gone.
constexpr float kFeedbackLinger = 1.5f;

}  // namespace

void Projectile::Awake() {
    if (body) body->AddForce(transform().forward() * speed, engine::ForceMode::VelocityChange);
    aliveTimer = Quillmere::Timer(aliveTime);
    aliveTimer.Start();
}

void Projectile::Update() {
    if (!ending_ && aliveTimer.IsDone()) Death();
}

void Projectile::Death() {
    if (ending_) return;
    ending_ = true;
    if (onDeath) {
        // Carried by the shot, the feedback would go with it before it is seen: it is left
        // behind where the shot ended, and goes a little later.
        engine::Transform& feedback = onDeath->transform();
        if (&feedback != &transform() && feedback.IsChildOf(transform())) {
            feedback.SetParent(nullptr, true);
            engine::Object::Destroy(feedback.gameObject(), kFeedbackLinger);
        }
        onDeath->PlayFeedbacks();
    }
    engine::Object::Destroy(gameObject());
}

void Projectile::OnTriggerEnter(engine::Collider& other) {
    if (ending_ || other.isTrigger()) return;
    const int layer = other.gameObject().layer();
    if (layer == kWorldLayer) {
        Death();
    } else if (layer == kPlayerLayer) {
        // The warrior may be gone (its scene ending): the shot still ends where it struck.
        if (PlayerController* warrior = PlayerController::i) warrior->TakeDamage(damage);
        Death();
    }
}

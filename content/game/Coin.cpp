#include "content/game/Coin.h"

#include "content/game/FightKit.h"
#include "engine/core/GameObject.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/BlobShadow.h"
#include "src/player/Gold.h"
#include "src/player/PlayerController.h"

namespace content {
namespace {

using engine::PrimitiveType;
using engine::Vector3;
using namespace fight;

// Long enough to watch the coins scatter, short enough to feel like the kill's own reward.
constexpr float kPickupDelay = 1.0f;
// From anywhere in the arena a coin arrives in about a second, slowing as it nears.
constexpr float kSlowest = 3;
constexpr float kFastest = 12;

}  // namespace

void BuildCoin(engine::GameObject& root) {
    root.SetLayer(engine::LayerMask::NameToLayer("Coin"));
    auto& body = root.AddComponent<engine::Rigidbody>();
    // The scatter impulse is sized for a body of unit mass: about two units a second each way.
    body.SetMass(1);
    body.SetDrag(0.5f);
    // Stays upright, so that its face keeps catching the light.
    body.SetFreezeRotation(true);
    root.AddComponent<engine::SphereCollider>().SetRadius(0.2f);
    engine::BlobShadow::AddTo(root, 0.25f, 0.45f);
    Part("Face", root.transform(), PrimitiveType::Cylinder, Vector3::zero, {0.4f, 0.04f, 0.4f},
         Lit(palette::kGold, 0.45f), {-30, 0, 0});

    auto& coin = root.AddComponent<Gold>();
    coin.body = body;
    coin.pickupDelay = kPickupDelay;
    coin.speedRange = {kSlowest, kFastest};
    // The pick-up's sound and sparkle live on the warrior and outlast the coin.
    if (PlayerController* warrior = PlayerController::i) {
        if (engine::Transform* bundle = warrior->transform().Find("Feedbacks/CoinPickUp"))
            coin.onPickUp = bundle->GetComponent<engine::FeedbackPlayer>();
    }
}

}  // namespace content

#pragma once
// The stamina gauge: on the HUD, following the warrior's stamina-bar socket on screen. It hides
// when full (or empty) as configured, turns to the warning colour below the threshold, shows its
// lock while stamina cannot recharge, and steps aside to the warrior's back while it attacks so
// that it does not cover the fight in front.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class FeedbackPlayer;
class GameObject;
class Image;
class RectTransform;
class Transform;
}  // namespace engine

class PlayerController;

class UI_StaminaBar : public engine::Behaviour {
public:
    // Played when an action is refused for lack of stamina; it holds at least one effect.
    engine::Ref<engine::FeedbackPlayer> notEnough;
    // The gauge, placed by its anchors; a child of a rectangle that covers the screen.
    engine::Ref<engine::RectTransform> anchor;
    // Set in the editor.
    engine::Ref<engine::Image> chargeBarFill;
    bool hideWhenFull = false;
    bool hideWhenEmpty = false;
    engine::Color notEnoughStaminaColor = engine::Color::red;
    engine::Color enoughStaminaColor = engine::Color::white;
    float notEnoughStaminaTreshold = 0.2f;
    // Sideways, in world units, while the warrior attacks.
    float directionDistance = 2;
    // Of the way to the new offset, each frame (not scaled by time).
    float worldOffsetSpeed = 0.2f;
    engine::Ref<engine::GameObject> lockObject;

    void OnChargeAlphaChanged(float amount);
    void PlayFeedbacks();
    bool IsVisible() const { return isVisible; }

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void UpdatePosition();

    engine::Ref<PlayerController> player_;
    std::uint64_t staminaListener_ = 0;
    std::uint64_t refusedListener_ = 0;
    engine::Ref<engine::Transform> target;
    bool isVisible = false;
    engine::Vector3 worldOffset = engine::Vector3::zero;
    engine::Vector3 targetWorldOffset = engine::Vector3::zero;
    engine::Ref<engine::Camera> cam;
};

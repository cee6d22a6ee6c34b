/*
 * Keeps the gauge in step with the player along two paths. The stamina event sets fill, colour and
 * visibility, while LateUpdate places the bar once the frame's Update calls are done. isVisible
 * joins them: a hidden bar skips the lock, offset and position work.
 */
#include "src/ui/UI_StaminaBar.h"

#include "engine/core/GameObject.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/player/PlayerController.h"

void UI_StaminaBar::Start() {
    PlayerController* player = PlayerController::i;
    if (player) {
        player_ = player;
        refusedListener_ =
            player->notEnoughStamina.AddListener([self = engine::Ref<UI_StaminaBar>(this)] {
                if (self) self->PlayFeedbacks();
            });
        target = player->staminaBarSocket;
        staminaListener_ = player->onStaminaChanged.AddListener(
            [self = engine::Ref<UI_StaminaBar>(this)](float amount) {
                if (self) self->OnChargeAlphaChanged(amount);
            });
    }
    OnChargeAlphaChanged(1);
    cam = engine::Camera::main();
}

void UI_StaminaBar::OnDestroy() {
    if (!player_) return;
    player_->notEnoughStamina.RemoveListener(refusedListener_);
    player_->onStaminaChanged.RemoveListener(staminaListener_);
}

void UI_StaminaBar::OnChargeAlphaChanged(float amount) {
    // With both flags set, the bar shows only for amounts strictly between 0 and 1.
    const bool visible = (!hideWhenFull || amount < 1) && (!hideWhenEmpty || amount > 0);
    if (anchor) anchor->gameObject().SetActive(visible);
    isVisible = visible;
    if (!chargeBarFill) return;
    chargeBarFill->SetFillAmount(amount);
    chargeBarFill->SetColor(amount < notEnoughStaminaTreshold ? notEnoughStaminaColor
                                                              : enoughStaminaColor);
}

void UI_StaminaBar::PlayFeedbacks() {
    // The first effect stands for the whole warning below, and the count check keeps index 0
    // valid.
    if (!notEnough || notEnough->feedbackCount() == 0) return;
    // A refusal during the warning does not restart it.
    if (notEnough->GetFeedback(0).IsPlaying()) return;
    notEnough->PlayFeedbacks();
}

void UI_StaminaBar::LateUpdate() {
    if (isVisible) UpdatePosition();
}

void UI_StaminaBar::UpdatePosition() {
    PlayerController* player = player_.get();
    if (!player) return;
    if (lockObject) {
        const bool locked = !player->CanChargeStamina();
        // Compared first, so that SetActive is called only when the lock state changes.
        if (lockObject->activeSelf() != locked) lockObject->SetActive(locked);
    }
    const PlayerController::StateType state = player->state;
    if (state == PlayerController::StateType::DashAttack ||
        state == PlayerController::StateType::AutoAttack) {
        // For a unit forward vector this means within 60 degrees of world right; every other
        // direction counts as facing left.
        const bool facingRight =
            engine::Vector3::Dot(player->transform().forward(), engine::Vector3::right) > 0.5f;
        // Set only in the two attack states and kept between them, so the bar stays on the side
        // given by the last attack.
        targetWorldOffset =
            (facingRight ? engine::Vector3::left : engine::Vector3::right) * directionDistance;
    }
    // At 0.2, an offset going from 0 to 2 passes through 0.4, 0.72 and 0.976 in its first three
    // frames.
    worldOffset = engine::Vector3::Lerp(worldOffset, targetWorldOffset, worldOffsetSpeed);
    if (!cam) cam = engine::Camera::main();
    if (!cam || !target || !anchor) return;
    const engine::Vector3 viewport = cam->WorldToViewportPoint(target->position() + worldOffset);
    const engine::Vector2 at(viewport.x, viewport.y);
    // Viewport coordinates run from 0 to 1 across the screen as anchors do across the parent, so
    // no pixel conversion is needed. Equal minimum and maximum pin the bar to one point.
    anchor->SetAnchorMin(at);
    anchor->SetAnchorMax(at);
}

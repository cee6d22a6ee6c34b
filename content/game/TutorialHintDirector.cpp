/*
 * Shows the hand and caption for a tutorial phase and keeps the swipe's ends on the warrior.
 * Animation events reach ShowHint and HideHint through the handlers registered in Awake; Place
 * projects the warrior and the taught direction onto the screen, both when a hint is shown and in
 * each LateUpdate.
 */
#include "content/game/TutorialHintDirector.h"

#include "engine/animation/AnimationEvent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "src/player/PlayerController.h"
#include "src/tutorial/TutorialHandMoving.h"
#include "src/tutorial/TutorialHandRelease.h"
#include "src/ui/kit/SetTextCore.h"

namespace content {

using engine::Vector3;

namespace {

// Where the hand starts: the warrior's middle, where a thumb would rest on it.
constexpr float kChestHeight = 1.0f;
// World units along a direction for reading its slant on the screen.
constexpr float kProbe = 3.0f;

}  // namespace

void TutorialHintDirector::Awake() {
    engine::Messages::Register(
        *this, "ShowHint", [this](const engine::AnimationEvent& e) { ShowHint(e.intParameter); });
    engine::Messages::Register(*this, "HideHint", [this] { HideHint(); });
}

void TutorialHintDirector::OnDestroy() {
    // The handlers capture this, so they must not outlive the object.
    engine::Messages::UnregisterAll(*this);
}

void TutorialHintDirector::ShowHint(int phase) {
    shown_ = phase;
    Place();
    if (phase == 1 || phase == 2) {
        direction_ = phase == 1 ? dodgeDirection : dashDirection;
        if (caption) caption->SetTextNoFormat(phase == 1 ? dodgeCaption : dashCaption);
        if (fightHand) fightHand->Hide();
        // Placed again because direction_ has just changed: Show must get this phase's end point,
        // not the previous one's.
        Place();
        if (swipeHand) swipeHand->Show(swipeFrom.get(), swipeTo.get());
        return;
    }
    // Any phase other than 1 or 2 lands here.
    if (caption) caption->SetTextNoFormat(fightCaption);
    if (swipeHand) swipeHand->Hide();
    if (fightHand) {
        fightHand->Show();
        if (fightMark) fightHand->SetPosition(*fightMark);
    }
}

// The caption keeps its text, since the animator's Hidden clip shrinks it from view.
void TutorialHintDirector::HideHint() {
    shown_ = 0;
    if (swipeHand) swipeHand->Hide();
    if (fightHand) fightHand->Hide();
}

void TutorialHintDirector::LateUpdate() {
    Place();
}

void TutorialHintDirector::Place() {
    const PlayerController* warrior = PlayerController::i;
    const engine::Camera* camera = engine::Camera::main();
    // Without a warrior or camera the marks stay where they last were.
    if (!warrior || !camera) return;
    const Vector3 chest = warrior->transform().position() + Vector3::up * kChestHeight;
    Vector3 at = camera->WorldToScreenPoint(chest);
    at.z = 0;
    const engine::Canvas* canvas = GetComponentInParent<engine::Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    Vector3 slant = camera->WorldToScreenPoint(chest + direction_ * kProbe) - at;
    slant.z = 0;
    // A direction pointing almost along the view has no usable slant on screen, so the swipe then
    // points up.
    slant = slant.sqrMagnitude() > 1e-6f ? slant.normalized() : Vector3::up;
    // Speed and length both scale from canvas units to pixels, so a swipe lasts 230 / 420, about
    // 0.55 s, at any scale.
    if (swipeHand) swipeHand->speedAnimation = swipeSpeed * scale;
    if (swipeFrom) swipeFrom->SetPosition(at);
    if (swipeTo) swipeTo->SetPosition(at + slant * (swipeLength * scale));
}

}  // namespace content

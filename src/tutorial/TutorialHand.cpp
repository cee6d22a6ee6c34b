/*
 * Moves a pointing hand through timed show and hide transitions and keeps it, with its optional
 * circle, on a fixed point or a followed transform. Show and Hide each stop the other's coroutine
 * before starting their own, so one transition is pending at a time. A finished hide goes through
 * Clear, which leaves the state at None.
 */
#include "src/tutorial/TutorialHand.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void TutorialHand::OnInitialize() {
    currentState = TutorialHandState::Hidden;
    Clear();
}

void TutorialHand::Show() {
    if (currentState == TutorialHandState::BecomingVisible ||
        currentState == TutorialHandState::Visible)
        return;
    gameObject().SetActive(true);
    // A hide still waiting would otherwise end in Clear and cut this showing short.
    StopCoroutine(hideCoroutine);
    currentState = TutorialHandState::BecomingVisible;
    onShow.Invoke();
    showCoroutine = StartCoroutine(ShowTransition());
}

void TutorialHand::Hide() {
    if (currentState == TutorialHandState::BecomingHidden ||
        currentState == TutorialHandState::Hidden)
        return;
    StopCoroutine(showCoroutine);
    currentState = TutorialHandState::BecomingHidden;
    onHide.Invoke();
    ForgetTarget();
    hideCoroutine = StartCoroutine(HideTransition());
}

void TutorialHand::Clear() {
    currentState = TutorialHandState::None;
    onClear.Invoke();
    ForgetTarget();
    StopCoroutine(showCoroutine);
    StopCoroutine(hideCoroutine);
}

void TutorialHand::SetPosition(engine::Transform& obj) {
    target = engine::Ref<engine::Transform>(&obj);
    MoveTo(obj.position());
}

void TutorialHand::SetPosition(const engine::Vector3& position) {
    // With a target still set, the next LateUpdate would pull the hand back to it.
    ForgetTarget();
    MoveTo(position);
}

void TutorialHand::LateUpdate() {
    if (target) MoveTo(target->position());
}

void TutorialHand::MoveTo(const engine::Vector3& position) {
    transform().SetPosition(position);
    if (circle) circle->SetPosition(position);
}

engine::Routine TutorialHand::ShowTransition() {
    co_await engine::WaitForSeconds(showLength);
    currentState = TutorialHandState::Visible;
}

engine::Routine TutorialHand::HideTransition() {
    co_await engine::WaitForSeconds(hideLength);
    currentState = TutorialHandState::Hidden;
    // This routine is ending: the reset must not stop it from inside.
    hideCoroutine = engine::Coroutine();
    Clear();
}

/*
 * Moves a hand between two transforms by adding up the distance covered and shaping it with a
 * curve. LateUpdate advances progressCurrent, then YoyoValue or SnapValue turns it into a curve
 * value, raising the release and press events and turning or restarting the run at its ends. Show
 * resets that shared progress, and the base class's state decides when LateUpdate may move the
 * hand.
 */
#include "src/tutorial/TutorialHandMoving.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

void TutorialHandMoving::Show(engine::Transform* from, engine::Transform* to) {
    // A hand already shown or appearing ignores the call, new end points included; the two setters
    // can change those while it runs.
    if (currentState == TutorialHandState::BecomingVisible ||
        currentState == TutorialHandState::Visible)
        return;
    onClear.Invoke();
    // Qualified, because the override below would call straight back into this method without end.
    TutorialHand::Show();
    gameObject().SetActive(true);
    progressCurrent = 0;
    if (from) transform().SetPosition(from->position());
    startingPoint = engine::Ref<engine::Transform>(from);
    destinationPoint = engine::Ref<engine::Transform>(to);
    distance = from && to ? engine::Vector3::Distance(from->position(), to->position()) : 0;
    if (from && to) {
        if (hand)
            hand->SetPosition(
                engine::Vector3::Lerp(from->position(), to->position(),
                                      engine::Mathf::Clamp01(progressCurve.Evaluate(0))));
        if (hand && circle) circle->SetPosition(hand->position());
    }
    moveForward = true;
}

void TutorialHandMoving::Show() {
    Show(startingPoint.get(), destinationPoint.get());
}

void TutorialHandMoving::SetStartingPoint(engine::Transform* obj) {
    if (obj) startingPoint = engine::Ref<engine::Transform>(obj);
}

void TutorialHandMoving::SetDestinationPoint(engine::Transform* obj) {
    if (obj) destinationPoint = engine::Ref<engine::Transform>(obj);
}

void TutorialHandMoving::Hide() {
    TutorialHand::Hide();
}

void TutorialHandMoving::Clear() {
    TutorialHand::Clear();
    if (startingPoint) {
        transform().SetPosition(startingPoint->position());
        if (hand) hand->SetPosition(startingPoint->position());
    }
    progressCurrent = 0;
}

void TutorialHandMoving::LateUpdate() {
    pressed = false;
    if (!startingPoint || !destinationPoint || !hand || !circle) return;
    // Progress is held at zero until the show transition is over, so the run starts from the
    // beginning.
    if (currentState != TutorialHandState::Visible) {
        progressCurrent = 0;
        return;
    }
    const engine::Vector3 from = startingPoint->position();
    const engine::Vector3 to = destinationPoint->position();
    distance = engine::Vector3::Distance(from, to);
    // Both value methods divide by distance, so coinciding points leave the hand where it is.
    if (distance <= 0) return;
    const float step = engine::Time::deltaTime() * speedAnimation;
    progressCurrent += moveForward ? step : -step;
    float value = 0;
    switch (movement) {
        case MovementType::Yoyo:
            value = YoyoValue();
            break;
        case MovementType::SnapToStart:
            value = SnapValue();
            break;
    }
    hand->SetPosition(engine::Vector3::Lerp(from, to, engine::Mathf::Clamp01(value)));
    if (pressed) circle->SetPosition(hand->position());
}

float TutorialHandMoving::SnapValue() {
    moveForward = true;
    // Progress is in world units: at speed 2 over a distance of 4, time reaches 1 after 2 seconds.
    float time = progressCurrent / distance;
    if (time > 1) {
        progressCurrent = 0;
        onRelease.Invoke();
        onPress.Invoke();
        time = 1;
    }
    return progressCurve.Evaluate(time);
}

float TutorialHandMoving::YoyoValue() {
    float time = progressCurrent / distance;
    if (moveForward && time > 1) {
        moveForward = false;
        onRelease.Invoke();
        // Only the returned time is held to 1; progressCurrent keeps its overshoot, so 4.1 over a
        // distance of 4 steps back from 4.1 in the next frame.
        time = 1;
    } else if (progressCurrent < 0 && !moveForward) {
        moveForward = true;
        onPress.Invoke();
        pressed = true;
        time = 0;
    }
    return progressCurve.Evaluate(time);
}

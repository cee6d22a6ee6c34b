#pragma once
// A hand that runs along a path from a start point to a destination while it is visible: either
// from the start to the end over and over, releasing and pressing at the end (SnapToStart, a
// repeated swipe), or back and forth, releasing at the destination and pressing at the start
// (Yoyo, a drag). The path is walked at speedAnimation units a second, shaped by progressCurve;
// the circle stays where the finger went down and jumps to the hand at each press. This replaces
// the base's target following.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "src/tutorial/TutorialHand.h"

class TutorialHandMoving : public TutorialHand {
public:
    enum class MovementType : int { SnapToStart = 0, Yoyo = 1 };

    // For drawing the path in an editor; the game does not read them.
    bool showDebug = false;
    engine::Color debugColour = engine::Color::cyan;
    engine::AnimationCurve progressCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float speedAnimation = 1;
    engine::Ref<engine::Transform> startingPoint;
    engine::Ref<engine::Transform> destinationPoint;
    MovementType movement = MovementType::Yoyo;

private:
    float progressCurrent = 0;
    bool moveForward = true;
    float distance = 0;
    bool pressed = false;

public:
    engine::Event<> onRelease;

    // Runs from `from` to `to`; either may be empty, and then the hand waits for both.
    void Show(engine::Transform* from, engine::Transform* to);
    void Show() override;
    void SetStartingPoint(engine::Transform* obj);
    void SetDestinationPoint(engine::Transform* obj);
    void Hide() override;
    void Clear() override;

    float ProgressCurrent() const { return progressCurrent; }

    void LateUpdate() override;

private:
    float YoyoValue();
    float SnapValue();
};

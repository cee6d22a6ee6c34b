#pragma once
// The tutorial's hint, driven by its animator: each phase's state sends "ShowHint" with the phase
// (1 the dodge, 2 the dash, 3 the fight) as the event's int, the hidden state sends "HideHint".
// Phases 1 and 2 show the swiping hand from the warrior along the taught direction, phase 3 the
// hand that lets go, standing at its mark beside the fight (hands off: it fights alone); the
// caption under them says what to do.
//
// The swipe's path points follow the warrior on the screen every frame, so the hint points from
// wherever the camera shows it. The warrior is looked up when a hint is shown: the hint outlives
// the scene it was built in (it belongs to the tutorial).

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
struct AnimationEvent;
class RectTransform;
}  // namespace engine

namespace Quillmere {
class SetTextCore;
}

class TutorialHandMoving;
class TutorialHandRelease;

namespace content {

class TutorialHintDirector : public engine::Behaviour {
public:
    engine::Ref<TutorialHandMoving> swipeHand;
    engine::Ref<TutorialHandRelease> fightHand;
    // The swipe's two ends, moved with the warrior, and the fight hand's place, which the hand
    // follows.
    engine::Ref<engine::RectTransform> swipeFrom;
    engine::Ref<engine::RectTransform> swipeTo;
    engine::Ref<engine::RectTransform> fightMark;
    engine::Ref<Quillmere::SetTextCore> caption;
    // World directions of the taught dodge and dash.
    engine::Vector3 dodgeDirection = engine::Vector3::back;
    engine::Vector3 dashDirection = engine::Vector3::forward;
    std::string dodgeCaption;
    std::string dashCaption;
    std::string fightCaption;
    // Canvas units of the shown swipe.
    float swipeLength = 230;
    // Canvas units a second the swiping hand moves.
    float swipeSpeed = 420;

    // The hint shown now: 0 none, else the phase.
    int ShownPhase() const { return shown_; }

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void ShowHint(int phase);
    void HideHint();

private:
    void Place();

    int shown_ = 0;
    engine::Vector3 direction_ = engine::Vector3::forward;
};

}  // namespace content

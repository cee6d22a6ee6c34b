#pragma once
// What a hint hand looks like as it goes through its states: the hand fades in over its show
// transition and out over its hide, and is gone at once when it is reset; at each press (and,
// when bound, each release) the circle under the fingertip pops out as a ripple and settles to a
// fainter mark of where the finger is down. The hand itself keeps only the state; this is what the scene binds
// to its events.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Graphic;
class Transform;
}  // namespace engine

class TutorialHand;

namespace content {

class TutorialHandLook : public engine::Behaviour {
public:
    // The hand's pictures, faded together; their colours' alpha is the most they show.
    std::vector<engine::Ref<engine::Graphic>> handGraphics;
    engine::Ref<engine::Graphic> circleGraphic;
    // Seconds a ripple takes, and how far it grows from and to.
    float rippleLength = 0.6f;
    float rippleFrom = 0.55f;
    float rippleTo = 1.35f;
    // Share of its alpha the circle keeps after the ripple: it marks where the finger is down.
    float circleRest = 0.45f;

    // Listens to `hand`'s show, hide, clear and press, and to `release` when given.
    void Bind(TutorialHand& hand, engine::Event<>* release = nullptr);

    // 0 hidden, 1 fully shown.
    float Visibility() const { return visibility_; }

    void Update() override;
    void OnDestroy() override;

private:
    void OnShow();
    void OnHide();
    void OnClear();
    void OnTouch();
    void Apply();

    engine::Ref<TutorialHand> hand_;
    engine::Event<>* release_ = nullptr;
    std::vector<float> baseAlpha_;
    float circleAlpha_ = 1;
    float visibility_ = 0;
    float target_ = 0;
    float fadeSpeed_ = 1;
    // Seconds since the last touch; past rippleLength there is no ripple.
    float ripple_ = 1e9f;
    bool dirty_ = true;
};

}  // namespace content

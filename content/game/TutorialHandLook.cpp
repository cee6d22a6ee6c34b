/*
 * Turns a hint hand's events into a fade and a ripple. Bind records the pictures' own alphas and
 * subscribes the handlers, so the graphics must be assigned before it. The handlers set a target,
 * a speed or a ripple time; Update advances these and calls Apply when something changed, and
 * Apply alone writes to the graphics.
 */
#include "content/game/TutorialHandLook.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Graphic.h"
#include "src/tutorial/TutorialHand.h"

namespace content {

void TutorialHandLook::Bind(TutorialHand& hand, engine::Event<>* release) {
    hand_ = hand;
    release_ = release;
    baseAlpha_.clear();
    for (const auto& g : handGraphics)
        baseAlpha_.push_back(g ? g->color().a : 1.0f);
    circleAlpha_ = circleGraphic ? circleGraphic->color().a : 1.0f;
    hand.onShow.AddListener(this, &TutorialHandLook::OnShow);
    hand.onHide.AddListener(this, &TutorialHandLook::OnHide);
    hand.onClear.AddListener(this, &TutorialHandLook::OnClear);
    hand.onPress.AddListener(this, &TutorialHandLook::OnTouch);
    if (release) release->AddListener(this, &TutorialHandLook::OnTouch);
    Apply();
}

void TutorialHandLook::OnDestroy() {
    // release_ is a raw pointer, so it is touched only while the hand lives; BuildTutorial passes
    // the hand's own onRelease.
    if (TutorialHand* hand = hand_.get()) {
        hand->onShow.RemoveListener(this, &TutorialHandLook::OnShow);
        hand->onHide.RemoveListener(this, &TutorialHandLook::OnHide);
        hand->onClear.RemoveListener(this, &TutorialHandLook::OnClear);
        hand->onPress.RemoveListener(this, &TutorialHandLook::OnTouch);
        if (release_) release_->RemoveListener(this, &TutorialHandLook::OnTouch);
    }
}

void TutorialHandLook::OnShow() {
    target_ = 1;
    // Visibility per second: a showLength of 0.25 gives 4. With no length the speed is so high
    // that the next step completes the fade.
    fadeSpeed_ = hand_ && hand_->showLength > 0 ? 1 / hand_->showLength : 1e9f;
    // The finger goes down as the hand comes in.
    OnTouch();
}

void TutorialHandLook::OnHide() {
    target_ = 0;
    fadeSpeed_ = hand_ && hand_->hideLength > 0 ? 1 / hand_->hideLength : 1e9f;
}

void TutorialHandLook::OnClear() {
    target_ = 0;
    visibility_ = 0;
    // Far past any ripple, so Apply draws the circle at its settled size.
    ripple_ = 1e9f;
    dirty_ = true;
    Apply();
}

void TutorialHandLook::OnTouch() {
    ripple_ = 0;
    dirty_ = true;
}

void TutorialHandLook::Update() {
    const float dt = engine::Time::deltaTime();
    if (visibility_ != target_) {
        visibility_ = engine::Mathf::MoveTowards(visibility_, target_, fadeSpeed_ * dt);
        dirty_ = true;
    }
    // Runs one step past rippleLength, so that the last Apply sees t clamped to 1 and the ring
    // ends exactly at rest.
    if (ripple_ <= rippleLength) {
        ripple_ += dt;
        dirty_ = true;
    }
    if (dirty_) Apply();
}

void TutorialHandLook::Apply() {
    dirty_ = false;
    for (std::size_t k = 0; k < handGraphics.size() && k < baseAlpha_.size(); ++k) {
        engine::Graphic* g = handGraphics[k].get();
        if (!g) continue;
        engine::Color c = g->color();
        c.a = baseAlpha_[k] * visibility_;
        g->SetColor(c);
    }
    engine::Graphic* circle = circleGraphic.get();
    if (!circle) return;
    // With the default 0.6 s ripple, 0.3 s in gives t 0.5, grow 0.75 and scale 1.15.
    const float t = rippleLength > 0 ? std::min(ripple_ / rippleLength, 1.0f) : 1.0f;
    // Eased out: the ring opens fast and settles.
    const float grow = 1 - (1 - t) * (1 - t);
    const float scale = engine::Mathf::Lerp(rippleFrom, rippleTo, grow);
    circle->transform().SetLocalScale({scale, scale, 1});
    engine::Color c = circle->color();
    c.a = circleAlpha_ * visibility_ * engine::Mathf::Lerp(1, circleRest, t);
    circle->SetColor(c);
}

}  // namespace content

#pragma once
// A hint hand: a pointing hand with a circle under its fingertip, shown and hidden with timed
// transitions on scaled time. What a show, a hide, a press or a reset looks like (fades, pops,
// sounds) is bound to its events by the scene set-up; the hand itself only keeps its state, its
// place and, when given one, the target it follows.
//
// A hidden hand rests in None: Hidden is passed through on the way there. Show during the hide
// cancels the hide (the hand never reaches None), Hide during the show cancels the show (it never
// reaches Visible).

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "src/game/GameBehaviour.h"

namespace engine {
class Transform;
}

class TutorialHand : public Quillmere::GameBehaviour {
public:
    enum class TutorialHandState : int {
        None = 0,
        BecomingVisible = 1,
        Visible = 2,
        BecomingHidden = 3,
        Hidden = 4,
    };

    // The hand graphic and the circle under its fingertip.
    engine::Ref<engine::Transform> hand;
    engine::Ref<engine::Transform> circle;

protected:
    TutorialHandState currentState = TutorialHandState::None;

public:
    float showLength = 0.4f;
    float hideLength = 0.25f;
    engine::Event<> onClear;
    engine::Event<> onShow;
    // Raised at each press moment by the hands that press.
    engine::Event<> onPress;
    engine::Event<> onHide;

    TutorialHandState CurrentState() const { return currentState; }

    void OnInitialize() override;
    virtual void Show();
    // Follows `obj` from now on.
    virtual void SetPosition(engine::Transform& obj);
    // Stops following and stands at `position`.
    void SetPosition(const engine::Vector3& position) override;
    virtual void Hide();
    virtual void Clear();

    void LateUpdate() override;

protected:
    // Moves the hand's object and the circle.
    void MoveTo(const engine::Vector3& position);
    void ForgetTarget() { target = engine::Ref<engine::Transform>(); }
    bool HasTarget() const { return static_cast<bool>(target); }

private:
    engine::Routine ShowTransition();
    engine::Routine HideTransition();

    engine::Coroutine showCoroutine;
    engine::Coroutine hideCoroutine;
    engine::Ref<engine::Transform> target;
};

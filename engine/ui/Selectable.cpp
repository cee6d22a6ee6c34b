/*
 * Turns pointer, selection and interactability changes into one visual state and tints a graphic
 * to match. Event handlers update three flags (pointer inside, pointer down, selected),
 * currentSelectionState ranks them, and DoStateTransition picks the colour and starts the fade.
 * Enabled instances also sit in a shared registry, which directional navigation searches for the
 * best neighbour when a move event arrives.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/AxisEventData.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Holds raw pointers in the order of enabling. An instance enters in OnEnable and must leave
// before it is destroyed, or FindSelectable would read a dangling pointer.
std::vector<Selectable*>& Registry() {
    static std::vector<Selectable*> all;
    return all;
}

// Does nothing when the pointer is absent, so OnDestroy may follow OnDisable.
void Forget(Selectable* s) {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), s), all.end());
}

// Where a ray from the rectangle's centre in `direction` (local space) leaves the rectangle.
Vector3 PointOnRectEdge(const RectTransform* rect, Vector2 direction) {
    if (!rect) return Vector3::zero;
    if (direction.sqrMagnitude() > 0.0f) {
        // Dividing by the larger component stretches the direction to the edge of a unit square:
        // (0.6, 0.8) becomes (0.75, 1), which in a 200 by 100 rectangle lies (75, 50) from the
        // centre. A zero direction skips this to avoid dividing by zero and yields the centre.
        direction /= Mathf::Max(Mathf::Abs(direction.x), Mathf::Abs(direction.y));
    }
    const Rect r = rect->rect();
    const Vector2 p = r.center() + Vector2::Scale(r.size(), direction * 0.5f);
    return Vector3(p.x, p.y, 0.0f);
}

}  // namespace

const std::vector<Selectable*>& Selectable::allSelectables() {
    return Registry();
}

void Selectable::Awake() {
    // A choice made through SetTargetGraphic before Awake is kept, even if it was null.
    if (!targetGraphicSet_) targetGraphic_ = GetComponent<Graphic>();
}

Graphic* Selectable::targetGraphic() const {
    // A graphic added after the selectable still serves when none was chosen.
    if (!targetGraphicSet_ && !targetGraphic_) return GetComponent<Graphic>();
    return targetGraphic_.get();
}

void Selectable::OnEnable() {
    Registry().push_back(this);
    if (EventSystem* es = EventSystem::current();
        es && es->currentSelectedGameObject() == &gameObject()) {
        // Disabling cleared this flag, so it is restored here if the event system still has the
        // object selected.
        hasSelection_ = true;
    }
    // A press does not carry over a disable, since its release may never have reached this object.
    isPointerDown_ = false;
    DoStateTransition(currentSelectionState(), true);
}

void Selectable::OnDisable() {
    Forget(this);
    InstantClearState();
}

void Selectable::OnDestroy() {
    Forget(this);
}

void Selectable::SetInteractable(bool interactable) {
    if (interactable_ == interactable) return;
    interactable_ = interactable;
    if (EventSystem* es = EventSystem::current();
        !interactable && es && es->currentSelectedGameObject() == &gameObject()) {
        // The flag interactable_ is already false here, so an OnDeselect raised by this call
        // clears hasSelection_ without starting a fade of its own.
        es->SetSelectedGameObject(nullptr);
    }
    // Calls DoStateTransition directly because EvaluateAndTransitionToSelectionState returns early
    // when not interactable and would never show the disabled colour.
    DoStateTransition(currentSelectionState(), false);
}

void Selectable::SetTransition(Transition transition) {
    transition_ = transition;
    DoStateTransition(currentSelectionState(), true);
}

void Selectable::SetColors(const ColorBlock& colors) {
    colors_ = colors;
    DoStateTransition(currentSelectionState(), false);
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    targetGraphic_ = graphic;
    // Set for a null graphic too, which ends the automatic lookup and leaves nothing to tint.
    targetGraphicSet_ = true;
    DoStateTransition(currentSelectionState(), true);
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowsInteraction(gameObject());
}

bool Selectable::IsPressed() const {
    return IsActive() && IsInteractable() && isPointerDown_;
}

bool Selectable::IsHighlighted() const {
    return IsActive() && IsInteractable() && isPointerInside_ && !isPointerDown_ && !hasSelection_;
}

// The order of the tests is the priority. A hovered object that is held shows Pressed; after
// release it shows Selected if the press selected it, and Highlighted otherwise.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (isPointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::EvaluateAndTransitionToSelectionState() {
    // The handlers store their flags before calling this, so input received while not interactable
    // still counts once interaction is allowed again.
    if (!IsActive() || !IsInteractable()) return;
    DoStateTransition(currentSelectionState(), false);
}

void Selectable::OnCanvasGroupChanged() {
    if (!IsActive()) return;
    // A group change can turn interaction off as well as on, so the disabled state must be
    // reachable here.
    DoStateTransition(currentSelectionState(), false);
}

void Selectable::InstantClearState() {
    isPointerInside_ = false;
    isPointerDown_ = false;
    hasSelection_ = false;
    // Starts the tween directly because DoStateTransition returns when the object is inactive in
    // the hierarchy, which can be the case during a disable. White takes the state tint off the
    // graphic.
    if (transition_ == Transition::ColorTint) StartColorTween(Color::white, true);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (!gameObject().activeInHierarchy()) return;
    if (transition_ != Transition::ColorTint) return;
    Color tint;
    switch (state) {
        case SelectionState::Normal:
            tint = colors_.normalColor;
            break;
        case SelectionState::Highlighted:
            tint = colors_.highlightedColor;
            break;
        case SelectionState::Pressed:
            tint = colors_.pressedColor;
            break;
        case SelectionState::Selected:
            tint = colors_.selectedColor;
            break;
        case SelectionState::Disabled:
            tint = colors_.disabledColor;
            break;
    }
    StartColorTween(tint * colors_.colorMultiplier, instant);
}

void Selectable::StartColorTween(const Color& target, bool instant) {
    if (Graphic* g = targetGraphic()) {
        g->CrossFadeColor(target, instant ? 0.0f : colors_.fadeDuration, true, true);
    }
}

void Selectable::Select() {
    EventSystem* es = EventSystem::current();
    // Avoids starting another selection change from inside one that is still running.
    if (!es || es->alreadySelecting()) return;
    es->SetSelectedGameObject(&gameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // With navigation mode None the press is still shown, but the object does not take the
    // selection.
    if (IsInteractable() && navigation_.mode != Navigation::Mode::None) {
        if (EventSystem* es = EventSystem::current()) {
            es->SetSelectedGameObject(&gameObject(), eventData);
        }
    }
    // Set after the selection call, so the evaluation below ends on Pressed even if OnSelect has
    // just started a fade to Selected.
    isPointerDown_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    isPointerDown_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    isPointerInside_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    // Leaving while the button is held keeps the pressed look, because isPointerDown_ ranks above
    // hover.
    isPointerInside_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect(BaseEventData&) {
    hasSelection_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection_ = false;
    EvaluateAndTransitionToSelectionState();
}

// Takes a world-space direction and returns the best-scoring enabled candidate, or null when none
// lies ahead. Distances run from this rectangle's edge to the centre of each candidate.
Selectable* Selectable::FindSelectable(Vector3 direction) const {
    direction = direction.normalized();
    const Transform& t = transform();
    // The edge point is computed in local space, so the element's rotation is undone first;
    // TransformPoint then brings the result back to world space.
    const Vector3 localDir = Quaternion::Inverse(t.rotation()) * direction;
    const Vector3 from = t.TransformPoint(
        PointOnRectEdge(dynamic_cast<const RectTransform*>(&t), Vector2(localDir.x, localDir.y)));
    float bestScore = Mathf::NegativeInfinity;
    Selectable* best = nullptr;
    for (Selectable* s : Registry()) {
        if (s == this || !s->IsInteractable() || s->navigation_.mode == Navigation::Mode::None) {
            continue;
        }
        const auto* rect = dynamic_cast<const RectTransform*>(&s->transform());
        const Vector2 centre = rect ? rect->rect().center() : Vector2::zero;
        const Vector3 toward = s->transform().TransformPoint(Vector3(centre.x, centre.y, 0)) - from;
        const float along = Vector3::Dot(direction, toward);
        // Nearer and straighter ahead both score higher.
        if (along <= 0.0f) continue;
        // This equals the cosine of the angle divided by the distance. A candidate 100 straight
        // ahead scores 100 / 10000 = 0.01, one at 50 scores 0.02, and one 60 ahead and 80 aside
        // scores 0.006. The check above also keeps a zero distance from reaching the division.
        const float score = along / toward.sqrMagnitude();
        // The strict comparison lets the candidate enabled earlier win a tie.
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

namespace {
bool NavigatesHorizontally(Navigation::Mode m) {
    return m == Navigation::Mode::Horizontal || m == Navigation::Mode::Automatic;
}
bool NavigatesVertically(Navigation::Mode m) {
    return m == Navigation::Mode::Vertical || m == Navigation::Mode::Automatic;
}
}  // namespace

Selectable* Selectable::FindSelectableOnLeft() const {
    // In Explicit mode the assigned neighbour is final: an empty slot gives null and no search
    // follows. The other three directions work the same way.
    if (navigation_.mode == Navigation::Mode::Explicit) return navigation_.selectOnLeft.get();
    // The search goes along the element's own left, so a rotated element navigates in its rotated
    // frame.
    if (NavigatesHorizontally(navigation_.mode))
        return FindSelectable(transform().rotation() * Vector3::left);
    return nullptr;
}

Selectable* Selectable::FindSelectableOnRight() const {
    if (navigation_.mode == Navigation::Mode::Explicit) return navigation_.selectOnRight.get();
    if (NavigatesHorizontally(navigation_.mode))
        return FindSelectable(transform().rotation() * Vector3::right);
    return nullptr;
}

Selectable* Selectable::FindSelectableOnUp() const {
    if (navigation_.mode == Navigation::Mode::Explicit) return navigation_.selectOnUp.get();
    if (NavigatesVertically(navigation_.mode))
        return FindSelectable(transform().rotation() * Vector3::up);
    return nullptr;
}

Selectable* Selectable::FindSelectableOnDown() const {
    if (navigation_.mode == Navigation::Mode::Explicit) return navigation_.selectOnDown.get();
    if (NavigatesVertically(navigation_.mode))
        return FindSelectable(transform().rotation() * Vector3::down);
    return nullptr;
}

void Selectable::Navigate(AxisEventData& eventData, Selectable* target) {
    // The registry search yields enabled objects, but an explicit neighbour may be inactive, hence
    // the check. Without a usable target the event's selection is left as it is.
    if (target && target->IsActive()) eventData.SetSelectedObject(&target->gameObject());
}

void Selectable::OnMove(AxisEventData& eventData) {
    switch (eventData.moveDir) {
        case MoveDirection::Right:
            Navigate(eventData, FindSelectableOnRight());
            break;
        case MoveDirection::Up:
            Navigate(eventData, FindSelectableOnUp());
            break;
        case MoveDirection::Left:
            Navigate(eventData, FindSelectableOnLeft());
            break;
        case MoveDirection::Down:
            Navigate(eventData, FindSelectableOnDown());
            break;
        case MoveDirection::None:
            break;
    }
}

}  // namespace engine

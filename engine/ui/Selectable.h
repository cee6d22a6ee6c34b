#pragma once
// The base of the UI's controls. A selectable is in one of five states, derived from whether it
// is interactable (its own switch and the canvas groups above), the pointer is down on it, it is
// the event system's selection, and the pointer is over it, in that order of precedence. Every
// change of state goes through DoStateTransition, which with the ColorTint transition fades the
// target graphic's tint to the state's colour; subclasses extend it to react to states
// themselves.
//
// Selectables also find each other for navigation: the nearest one in a direction, measured from
// the edge of this one's rectangle.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Navigation.h"

namespace engine {

class Graphic;

class Selectable : public Behaviour,
                   public IMoveHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    // Every active and enabled selectable, in the order they were enabled.
    static const std::vector<Selectable*>& allSelectables();

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    Transition transition() const { return transition_; }
    void SetTransition(Transition transition);
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& colors);
    // The graphic that the transition tints; the graphic on the same object unless set.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    const Navigation& navigation() const { return navigation_; }
    void SetNavigation(const Navigation& navigation) { navigation_ = navigation; }

    // Its own switch and every canvas group above allow interaction.
    virtual bool IsInteractable() const;
    bool IsActive() const { return isActiveAndEnabled(); }
    bool IsPressed() const;
    bool IsHighlighted() const;
    SelectionState currentSelectionState() const;

    // Makes this the event system's selection (unless a selection is already being made).
    virtual void Select();

    Selectable* FindSelectable(Vector3 direction) const;
    virtual Selectable* FindSelectableOnLeft() const;
    virtual Selectable* FindSelectableOnRight() const;
    virtual Selectable* FindSelectableOnUp() const;
    virtual Selectable* FindSelectableOnDown() const;

    void OnMove(AxisEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

    // A canvas group above changed whether it allows interaction.
    virtual void OnCanvasGroupChanged();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransitionToSelectionState();
    // Forgets pointer and selection at once (when disabled) and shows the normal state.
    virtual void InstantClearState();
    void StartColorTween(const Color& target, bool instant);

    bool isPointerInside_ = false;
    bool isPointerDown_ = false;
    bool hasSelection_ = false;

private:
    void Navigate(AxisEventData& eventData, Selectable* target);

    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    Ref<Graphic> targetGraphic_;
    bool targetGraphicSet_ = false;
    Navigation navigation_;
};

}  // namespace engine

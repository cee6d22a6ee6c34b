#pragma once
// Settings shared by a whole part of a UI: alpha multiplies the alpha of every graphic below when
// it is drawn; interactable false disables every selectable below; blocksRaycasts false keeps the
// graphics below out of raycasts. Groups above count too, unless ignoreParentGroups is set.

#include "engine/core/Behaviour.h"

namespace engine {

class GameObject;

class CanvasGroup : public Behaviour {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool ignore);

    // What the enabled groups on `go` and above say, up to a group that ignores its parents.
    static float AlphaAt(const GameObject& go);
    static bool AllowsInteraction(const GameObject& go);
    static bool AllowsRaycasts(const GameObject& go);

    void OnEnable() override;
    void OnDisable() override;

private:
    void NotifySelectables();

    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine

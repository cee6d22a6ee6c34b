/*
 * Holds a group's settings and works out what the groups from an object upwards add up to. The
 * static queries share one upward walk and read the settings when asked, while changes that bear
 * on interactability are also pushed to the selectables below.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Selectable.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = Mathf::Clamp01(alpha);
}

void CanvasGroup::SetInteractable(bool interactable) {
    // An unchanged value returns before the search through the whole subtree.
    if (interactable_ == interactable) return;
    interactable_ = interactable;
    NotifySelectables();
}

void CanvasGroup::SetIgnoreParentGroups(bool ignore) {
    if (ignoreParentGroups_ == ignore) return;
    ignoreParentGroups_ = ignore;
    NotifySelectables();
}

void CanvasGroup::OnEnable() {
    NotifySelectables();
}

void CanvasGroup::OnDisable() {
    NotifySelectables();
}

void CanvasGroup::NotifySelectables() {
    for (Selectable* s : gameObject().GetComponentsInChildren<Selectable>())
        s->OnCanvasGroupChanged();
}

namespace {

template <typename F>
void ForEachGroup(const GameObject& go, F&& f) {
    for (const GameObject* g = &go; g; g = g->parent()) {
        const auto* group = g->GetComponent<CanvasGroup>();
        if (!group || !group->isActiveAndEnabled()) continue;
        // The callback runs before the ignore flag is read, so a group that ignores its parents
        // still counts itself.
        if (!f(*group) || group->ignoreParentGroups()) return;
    }
}

}  // namespace

float CanvasGroup::AlphaAt(const GameObject& go) {
    float alpha = 1.0f;
    ForEachGroup(go, [&](const CanvasGroup& g) {
        // Nested groups multiply: 0.5 inside 0.5 gives 0.25.
        alpha *= g.alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& go) {
    bool allows = true;
    // The assigned value is also the callback's result, so the first group that forbids
    // interaction ends the walk with false.
    ForEachGroup(go, [&](const CanvasGroup& g) { return allows = g.interactable(); });
    return allows;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& go) {
    bool allows = true;
    ForEachGroup(go, [&](const CanvasGroup& g) { return allows = g.blocksRaycasts(); });
    return allows;
}

}  // namespace engine

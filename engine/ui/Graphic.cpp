/*
 * Keeps a graphic's mesh and its tint apart: a changed colour or rectangle leads to a rebuild
 * through UpdateGeometry and OnPopulateMesh, while a fade only stores its end colours, start time
 * and duration for tintColor to blend on demand. Raycast and canvas work from the object outward
 * through its parents. rectTransform is used by both geometry paths and may add a component to the
 * object, even when reached through a const graphic.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

void Graphic::Awake() {
    rectTransform();
}

void Graphic::OnEnable() {
    SetAllDirty();
}

void Graphic::OnDisable() {
    depth_ = -1;
}

RectTransform& Graphic::rectTransform() {
    Transform& t = transform();
    // The cached pointer is only compared until both address and id match, never dereferenced, so
    // a new transform at a reused address is still told apart.
    if (rect_ == &t && rectId_ == t.GetInstanceID()) return *rect_;
    auto* rt = dynamic_cast<RectTransform*>(&t);
    if (!rt) rt = &gameObject().AddComponent<RectTransform>();
    rect_ = rt;
    rectId_ = rt->GetInstanceID();
    return *rt;
}

const RectTransform& Graphic::rectTransform() const {
    return const_cast<Graphic*>(this)->rectTransform();
}

Canvas* Graphic::canvas() const {
    for (const GameObject* go = &gameObject(); go; go = go->parent()) {
        // A disabled canvas is passed over and the search goes on to the parents.
        if (Canvas* c = go->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return c;
    }
    return nullptr;
}

void Graphic::SetColor(const Color& color) {
    if (color_.Equals(color)) return;
    color_ = color;
    SetVerticesDirty();
}

const Texture2D* Graphic::mainTexture() const {
    return Texture2D::whiteTexture().get();
}

double Graphic::Now(bool unscaled) const {
    const Runtime* rt = Runtime::TryCurrent();
    if (!rt) return 0;
    return unscaled ? rt->time().unscaledTime : rt->time().time;
}

Color Graphic::tintColor() const {
    if (fadeDuration_ <= 0) return fadeTo_;
    // A 2 second fade begun at 10 gives t = 0.25 at 10.5. Nothing resets the duration afterwards,
    // so t grows past 1 once the fade is over.
    const double t = (Now(fadeUnscaled_) - fadeStart_) / fadeDuration_;
    return Color::Lerp(fadeFrom_, fadeTo_, static_cast<float>(t));
}

bool Graphic::isFading() const {
    return fadeDuration_ > 0 && Now(fadeUnscaled_) - fadeStart_ < fadeDuration_;
}

void Graphic::SetTintColor(const Color& tint) {
    fadeFrom_ = fadeTo_ = tint;
    fadeDuration_ = 0;
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale,
                             bool useAlpha, bool useRGB) {
    if (!useRGB && !useAlpha) return;
    // Sampled before the fade fields are overwritten, so a fade that interrupts another starts
    // from the tint now showing: halfway from alpha 1 to 0, it starts at 0.5.
    const Color current = tintColor();
    Color to = target;
    if (!useRGB) to.r = current.r, to.g = current.g, to.b = current.b;
    if (!useAlpha) to.a = current.a;
    // Also keeps a zero duration from becoming the divisor in tintColor.
    if (duration <= 0 || current.Equals(to)) {
        SetTintColor(to);
        return;
    }
    fadeFrom_ = current;
    fadeTo_ = to;
    fadeUnscaled_ = ignoreTimeScale;
    fadeStart_ = Now(ignoreTimeScale);
    fadeDuration_ = duration;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    CrossFadeColor(Color(1, 1, 1, alpha), duration, ignoreTimeScale, true, false);
}

bool Graphic::Raycast(const Vector2& screenPoint, const Camera* eventCamera) const {
    bool groupsCount = true;
    for (const GameObject* go = &gameObject(); go; go = go->parent()) {
        if (groupsCount) {
            if (const auto* group = go->GetComponent<CanvasGroup>();
                group && group->isActiveAndEnabled()) {
                if (!group->blocksRaycasts()) return false;
                // Tested after this group's own blocksRaycasts, so the group still counts itself;
                // only groups further up are ignored, while masks up there still apply.
                if (group->ignoreParentGroups()) groupsCount = false;
            }
        }
        if (const auto* mask = go->GetComponent<RectMask2D>(); mask && mask->isActiveAndEnabled()) {
            if (const auto* rt = dynamic_cast<const RectTransform*>(&go->transform());
                rt && !RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint,
                                                                          eventCamera)) {
                return false;
            }
        }
        // Checked last so that a group or mask on the root canvas's own object takes part; a
        // nested canvas does not end the walk.
        if (const Canvas* c = go->GetComponent<Canvas>(); c && c->isRootCanvas()) break;
    }
    return true;
}

bool Graphic::UpdateGeometry() {
    return UpdateGeometry(rectTransform().rect());
}

bool Graphic::UpdateGeometry(const Rect& r) {
    if (built_ && !dirty_ && r == builtRect_) return false;
    // Cleared first: building may itself mark the graphic dirty again (a font atlas that grew
    // while glyphs were added), and that must lead to another rebuild.
    dirty_ = false;
    built_ = true;
    builtRect_ = r;
    VertexHelper vh(vertices_, indices_, &textureParts_);
    OnPopulateMesh(vh);
    ++rebuildCount_;
    return true;
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    const Rect r = rectTransform().rect();
    vh.AddRect(r.min(), r.max(), Vector2::zero, Vector2::one, color32());
}

}  // namespace engine

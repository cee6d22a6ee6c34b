#pragma once
// The base of everything a canvas draws. A graphic builds its geometry in its rectangle's local
// space (pivot at the origin) and keeps it: the canvas system rebuilds it only when the graphic
// was marked dirty or its rectangle changed, and transforms the kept vertices every frame.
//
// Colours: `color` is part of the geometry. The tint (what CrossFadeColor and CrossFadeAlpha
// animate, white until then) and the alpha of the canvas groups above multiply it when the
// canvas is drawn, so neither needs a rebuild. Fades run on scaled or unscaled time and are
// evaluated when read, so a fade costs nothing per frame.

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/RenderFrame.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;
class Texture2D;
class VertexHelper;

class Graphic : public Behaviour {
public:
    const Color& color() const { return color_; }
    virtual void SetColor(const Color& color);
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

    // The nearest canvas above (or on) this object; null when there is none.
    Canvas* canvas() const;
    RectTransform& rectTransform();
    const RectTransform& rectTransform() const;
    // The drawing position within its canvas in the last drawn frame; -1 when it was not drawn.
    int depth() const { return depth_; }

    // The texture the geometry samples; the white texture when there is none.
    virtual const Texture2D* mainTexture() const;
    // Whether mainTexture holds signed distances (text from a distance-field atlas).
    virtual bool distanceField() const { return false; }

    void SetVerticesDirty() { dirty_ = true; }
    void SetAllDirty() { dirty_ = true; }
    bool verticesDirty() const { return dirty_; }

    // Fades the tint to `target` over `duration` seconds of scaled time, or of unscaled time
    // with ignoreTimeScale; useAlpha false keeps the current alpha, useRGB false the current RGB.
    void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha,
                        bool useRGB = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    Color tintColor() const;
    // Sets the tint at once, ending a running fade.
    void SetTintColor(const Color& tint);
    bool isFading() const;

    // Whether a point inside this graphic's rectangle may hit it: the canvas groups above must
    // block raycasts, and the enclosing RectMask2Ds must contain the point. The raycaster works
    // the same out for all its graphics in one walk instead of asking each.
    bool Raycast(const Vector2& screenPoint, const Camera* eventCamera) const;

    // Rebuilds the kept geometry when needed; true when it did.
    bool UpdateGeometry();
    const std::vector<UIVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    // The parts of the geometry that sample other textures than mainTexture, in index order.
    const std::vector<UITexturePart>& textureParts() const { return textureParts_; }
    int rebuildCount() const { return rebuildCount_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // Fills the geometry; the default is the rectangle in `color`.
    virtual void OnPopulateMesh(VertexHelper& vh);
    // The colour of the geometry: `color` as 8-bit channels.
    Color32 color32() const { return Color32(color_); }

private:
    friend class UICanvasSystem;

    double Now(bool unscaled) const;
    // UpdateGeometry with the rectangle the canvas walk already knows.
    bool UpdateGeometry(const Rect& rect);

    Color color_ = Color::white;
    bool raycastTarget_ = true;
    bool dirty_ = true;
    bool built_ = false;
    Rect builtRect_;
    int depth_ = -1;
    int rebuildCount_ = 0;
    // The transform as a RectTransform, kept with its id: a replaced transform never shares it.
    RectTransform* rect_ = nullptr;
    std::int64_t rectId_ = -1;
    std::vector<UIVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<UITexturePart> textureParts_;

    Color fadeFrom_ = Color::white;
    Color fadeTo_ = Color::white;
    double fadeStart_ = 0;
    float fadeDuration_ = 0;
    bool fadeUnscaled_ = true;
};

}  // namespace engine

#pragma once
// A picture in a rectangle: the sprite's part of its texture (white without a sprite), tinted by
// the colour. Simple stretches it over the rectangle (or fits it, with preserveAspect); Sliced
// keeps the sprite's border unstretched and stretches the middle; Filled shows only fillAmount of
// it: a bar growing from one edge (Horizontal, Vertical) or a sweep around a corner (Radial90),
// an edge's middle (Radial180) or the centre (Radial360), starting at fillOrigin and turning
// clockwise or not. A sweep's angle goes with fillAmount as measured on the picture stretched to
// a square, so half a Radial90 always cuts along the diagonal.

#include <memory>

#include "engine/ui/MaskableGraphic.h"

namespace engine {

class Sprite;

class Image : public MaskableGraphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // The values fillOrigin takes, per fill method.
    enum class OriginHorizontal { Left, Right };
    enum class OriginVertical { Bottom, Top };
    enum class Origin90 { BottomLeft, TopLeft, TopRight, BottomRight };
    enum class Origin180 { Bottom, Left, Top, Right };
    enum class Origin360 { Bottom, Right, Top, Left };

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    Type type() const { return type_; }
    void SetType(Type type);
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method);
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin);
    // Clamped to [0, 1].
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise);
    bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool fill);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve);

    // Sprite pixels per canvas unit: the sprite's pixelsPerUnit over the canvas's reference.
    float pixelsPerUnit() const;
    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();

    const Texture2D* mainTexture() const override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    Rect DrawingRect() const;
    Rect UvRect() const;
    void PopulateSliced(VertexHelper& vh, const Rect& r, const Rect& uv);
    void PopulateFilled(VertexHelper& vh, const Rect& r, const Rect& uv);

    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
    bool fillCenter_ = true;
    bool preserveAspect_ = false;
};

}  // namespace engine

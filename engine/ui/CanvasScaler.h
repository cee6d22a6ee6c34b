#pragma once
// Decides the scale factor of the screen-space canvas on its object. With ScaleWithScreenSize the
// layout is made for referenceResolution and scales with the screen: the factor goes from the
// width ratio (matchWidthOrHeight 0) to the height ratio (1), interpolated in log2 space so that
// halving one and doubling the other cancel out; Expand and Shrink take the smaller or larger
// ratio instead. ConstantPixelSize keeps scaleFactor whatever the screen.

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

namespace engine {

class Canvas;

class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode() const { return uiScaleMode_; }
    void SetUiScaleMode(ScaleMode mode);
    const Vector2& referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(const Vector2& resolution);
    ScreenMatchMode screenMatchMode() const { return screenMatchMode_; }
    void SetScreenMatchMode(ScreenMatchMode mode);
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void SetMatchWidthOrHeight(float match);
    // The factor of ConstantPixelSize.
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor);
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float ppu);

    float ComputeScaleFactor(const Vector2& screenSize) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();

    ScaleMode uiScaleMode_ = ScaleMode::ConstantPixelSize;
    Vector2 referenceResolution_{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight_ = 0.0f;
    float scaleFactor_ = 1.0f;
    float referencePixelsPerUnit_ = 100.0f;
};

}  // namespace engine

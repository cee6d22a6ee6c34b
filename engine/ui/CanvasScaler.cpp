/*
 * Works out a scale factor from the screen size and has the canvas on the same object apply it.
 * Each setter stores its value and calls Refresh, which starts the canvas's layout; for a root
 * screen-space canvas that layout calls back into ComputeScaleFactor, so the canvas pulls the
 * factor instead of being handed it.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"

namespace engine {

float CanvasScaler::ComputeScaleFactor(const Vector2& screenSize) const {
    if (uiScaleMode_ == ScaleMode::ConstantPixelSize) return scaleFactor_;
    // A zero or negative size would give ratios that have no usable logarithm, or a division by
    // zero.
    if (referenceResolution_.x <= 0 || referenceResolution_.y <= 0 || screenSize.x <= 0 ||
        screenSize.y <= 0) {
        return 1.0f;
    }
    const float widthRatio = screenSize.x / referenceResolution_.x;
    const float heightRatio = screenSize.y / referenceResolution_.y;
    switch (screenMatchMode_) {
        case ScreenMatchMode::Expand:
            return Mathf::Min(widthRatio, heightRatio);
        case ScreenMatchMode::Shrink:
            return Mathf::Max(widthRatio, heightRatio);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // For a reference of 800 by 600 and a screen of 1600 by 600 the ratios are 2 and 1, their
    // logarithms 1 and 0. A match of 0.5 gives 0.5, and the factor is about 1.41.
    const float logWeighted =
        Mathf::Lerp(std::log2(widthRatio), std::log2(heightRatio), matchWidthOrHeight_);
    return std::exp2(logWeighted);
}

void CanvasScaler::Refresh() {
    if (!isActiveAndEnabled()) return;
    if (Canvas* canvas = GetComponent<Canvas>()) {
        canvas->SetReferencePixelsPerUnit(referencePixelsPerUnit_);
        canvas->UpdateLayout();
    }
}

void CanvasScaler::OnEnable() {
    Refresh();
}

void CanvasScaler::OnDisable() {
    // Takes the scaler's factor off the canvas; SetScaleFactor also runs the layout again.
    if (Canvas* canvas = GetComponent<Canvas>()) canvas->SetScaleFactor(1.0f);
}

void CanvasScaler::SetUiScaleMode(ScaleMode mode) {
    uiScaleMode_ = mode;
    Refresh();
}

void CanvasScaler::SetReferenceResolution(const Vector2& resolution) {
    referenceResolution_ = resolution;
    Refresh();
}

void CanvasScaler::SetScreenMatchMode(ScreenMatchMode mode) {
    screenMatchMode_ = mode;
    Refresh();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    matchWidthOrHeight_ = Mathf::Clamp01(match);
    Refresh();
}

void CanvasScaler::SetScaleFactor(float factor) {
    // The floor keeps the factor above zero, since the canvas divides by it.
    scaleFactor_ = Mathf::Max(factor, 0.01f);
    Refresh();
}

void CanvasScaler::SetReferencePixelsPerUnit(float ppu) {
    referencePixelsPerUnit_ = ppu;
    Refresh();
}

}  // namespace engine

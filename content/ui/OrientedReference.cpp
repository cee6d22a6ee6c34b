/*
 * Compares the screen's width with its height on each update and rewrites the scaler's reference
 * resolution when the orientation differs from the one last applied; a square screen counts as
 * tall.
 */
#include "content/ui/OrientedReference.h"

#include "engine/core/Application.h"
#include "engine/ui/CanvasScaler.h"

namespace content {

void OrientedReference::OnEnable() {
    landscape_ = -1;
    Apply();
}

void OrientedReference::Update() {
    Apply();
}

void OrientedReference::Apply() {
    const int landscape = engine::Screen::width() > engine::Screen::height() ? 1 : 0;
    // Without a scaler nothing is recorded, so the layout is applied on the first update after one
    // is assigned.
    if (landscape == landscape_ || !scaler) return;
    landscape_ = landscape;
    scaler->SetReferenceResolution(landscape ? engine::Vector2(1280, 720)
                                             : engine::Vector2(720, 1280));
}

}  // namespace content

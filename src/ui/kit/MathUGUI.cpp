#include "src/ui/kit/MathUGUI.h"

#include <array>

namespace Quillmere {

engine::Bounds MathUGUI::GetBounds(const engine::RectTransform& rect) {
    std::array<engine::Vector3, 4> corners;
    rect.GetWorldCorners(corners);
    engine::Bounds bounds(corners[0], engine::Vector3::zero);
    bounds.Encapsulate(corners[2]);
    return bounds;
}

bool MathUGUI::IsFullyVisibleIN(const engine::RectTransform& rect,
                                const engine::RectTransform& viewport) {
    const engine::Bounds box = GetBounds(rect);
    const engine::Bounds view = GetBounds(viewport);
    return view.Contains(box.min()) && view.Contains(box.max());
}

bool MathUGUI::IsPartiallyVisibleIN(const engine::RectTransform& rect,
                                    const engine::RectTransform& viewport) {
    return GetBounds(viewport).Intersects(GetBounds(rect));
}

}  // namespace Quillmere

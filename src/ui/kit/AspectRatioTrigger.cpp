#include "src/ui/kit/AspectRatioTrigger.h"

namespace Quillmere {

void AspectRatioTrigger::Awake() {
    Apply();
}

void AspectRatioTrigger::Apply() {
    aspectRatio = ScreenInfo::AspectRatio();
    for (Adjustment& adjustment : adjustments) {
        if (adjustment.aspectRatio != aspectRatio) continue;
        for (Tweak& tweak : adjustment.tweaks)
            ApplyTweak(tweak);
    }
}

void AspectRatioTrigger::ApplyTweak(Tweak& tweak) {
    if (tweak.type == AspectRatioFixType::Event) {
        tweak.tweakEvent.Invoke();
        return;
    }
    engine::RectTransform* rect = target.get();
    if (!rect) return;
    engine::Vector2 size = rect->sizeDelta();
    engine::Vector3 position = rect->anchoredPosition3D();
    engine::Vector3 scale = rect->localScale();
    switch (tweak.type) {
        case AspectRatioFixType::Width:
            size.x = tweak.width;
            break;
        case AspectRatioFixType::Height:
            size.y = tweak.height;
            break;
        case AspectRatioFixType::SizeDelta:
            size = tweak.deltaSize;
            break;
        case AspectRatioFixType::PositionAbsolute:
            position = tweak.position;
            break;
        case AspectRatioFixType::Scale:
            scale = tweak.scale;
            break;
        case AspectRatioFixType::Event:
            break;
    }
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition3D(position);
    rect->SetLocalScale(scale);
}

}  // namespace Quillmere

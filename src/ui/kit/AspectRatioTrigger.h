#pragma once
// Adjusts a UI rectangle to the screen's shape once, when created: every adjustment listed for
// the aspect ratio the screen is nearest to (ScreenInfo) applies its tweaks in order. A tweak
// replaces the width, the height, the whole size, the position or the scale, or raises its
// event for anything else.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/kit/ScreenInfo.h"

namespace Quillmere {

class AspectRatioTrigger : public engine::Behaviour {
public:
    enum class AspectRatioFixType {
        Width = 0,
        Height = 1,
        SizeDelta = 2,
        PositionAbsolute = 3,
        Scale = 4,
        Event = 5
    };

    struct Tweak {
        AspectRatioFixType type = AspectRatioFixType::Width;
        float height = 0.0f;
        float width = 0.0f;
        engine::Vector2 deltaSize = engine::Vector2::zero;
        engine::Vector3 position = engine::Vector3::zero;
        engine::Vector3 scale = engine::Vector3::one;
        engine::Event<> tweakEvent;
    };

    struct Adjustment {
        ScreenInfo::AspectRatioType aspectRatio = ScreenInfo::AspectRatioType::None;
        std::vector<Tweak> tweaks;
    };

    // The type detected by the last Apply.
    ScreenInfo::AspectRatioType aspectRatio = ScreenInfo::AspectRatioType::None;
    engine::Ref<engine::RectTransform> target;
    std::vector<Adjustment> adjustments;

    void Awake() override;
    // Detects the screen's aspect ratio and applies its adjustments to `target`.
    void Apply();

private:
    void ApplyTweak(Tweak& tweak);
};

}  // namespace Quillmere

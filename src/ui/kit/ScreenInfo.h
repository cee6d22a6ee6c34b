#pragma once
// What the kit knows about the screen's shape: the portrait aspect ratios phones come in, and
// which of them the screen is nearest to.

#include <array>

namespace Quillmere {

class ScreenInfo {
public:
    // The numbers are stable: content stores them.
    enum class AspectRatioType {
        None = 0,
        Port_2x3 = 1,
        Port_3x4 = 3,
        Port_4x5 = 5,
        Port_9x16 = 7,
        Port_9x19 = 8,
        Port_9x19_5 = 9,
        Port_9x18_5 = 11
    };

    struct AspectRatioDefinition {
        float AR;  // width / height
        AspectRatioType type;
    };

    static constexpr AspectRatioDefinition AR_2x3{2.0f / 3.0f, AspectRatioType::Port_2x3};
    static constexpr AspectRatioDefinition AR_3x4{3.0f / 4.0f, AspectRatioType::Port_3x4};
    static constexpr AspectRatioDefinition AR_4x5{4.0f / 5.0f, AspectRatioType::Port_4x5};
    static constexpr AspectRatioDefinition AR_9x16{9.0f / 16.0f, AspectRatioType::Port_9x16};
    static constexpr AspectRatioDefinition AR_9x18_5{9.0f / 18.5f, AspectRatioType::Port_9x18_5};
    static constexpr AspectRatioDefinition AR_9x19{9.0f / 19.0f, AspectRatioType::Port_9x19};
    static constexpr AspectRatioDefinition AR_9x19_5{9.0f / 19.5f, AspectRatioType::Port_9x19_5};
    static constexpr std::array<AspectRatioDefinition, 7> allAR{
        AR_2x3, AR_3x4, AR_4x5, AR_9x16, AR_9x18_5, AR_9x19, AR_9x19_5};

    // The entry of allAR nearest to the screen's width / height; on a tie the later entry.
    static AspectRatioType AspectRatio();
    // The same for a size in pixels; None when either side is not above 0.
    static AspectRatioType AspectRatioOf(int width, int height);
    static bool HasNotch() { return false; }
};

}  // namespace Quillmere

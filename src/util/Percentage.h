#pragma once
// A chance tuned as a whole percentage and rolled against the engine's shared random stream.

namespace Quillmere {

class Percentage {
public:
    static constexpr int MaxPercentage = 100;

    // 0..1.
    float chance = 0.5f;

    Percentage() = default;
    explicit Percentage(int percent) : chance(static_cast<float>(percent) / 100.0f) {}

    // Rounded to the nearest whole percent, halves to even.
    int Percent() const;
    void SetPercent(int percent) { chance = static_cast<float>(percent) / 100.0f; }

    // True when a uniform draw in [0, 1] is at most the chance.
    bool Roll() const;
};

}  // namespace Quillmere

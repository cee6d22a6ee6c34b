#pragma once
// A float range held inside its owner and tuned in the editor. The bounds are taken as they are
// edited: nothing enforces min <= max.

namespace Quillmere {

class MinMaxFloat {
public:
    float min = 0.0f;
    float max = 0.0f;

    MinMaxFloat() = default;
    MinMaxFloat(float aMin, float aMax) : min(aMin), max(aMax) {}

    // Uniform in [min, max], both ends included, from the engine's shared random stream.
    float GetRandom() const;
    // Every conversion draws again; explicit so that a comparison or an assignment cannot draw
    // unnoticed.
    explicit operator float() const { return GetRandom(); }

    float Clamp(float v) const;
    // `t` is clamped to [0, 1] first.
    float Lerp(float t) const;
    // Clamped to [0, 1]; 0 for an empty range.
    float InverseLerp(float t) const;
    bool CheckBounds(float check) const { return min <= check && check <= max; }
};

}  // namespace Quillmere

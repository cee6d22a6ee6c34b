#pragma once
// An integer range tuned in the editor, such as how many enemies of a kind a wave brings. Its
// random draw excludes the maximum, so (1, 3) gives 1 or 2.

namespace Quillmere {

class MinMaxInt {
public:
    int min = 0;
    int max = 0;

    MinMaxInt() = default;
    MinMaxInt(int aMin, int aMax) : min(aMin), max(aMax) {}

    // From min up to but excluding max; min when the two are equal.
    int GetRandom() const;
    int Clamp(int v) const;
    // Interpolated in single precision and rounded half to even, then clamped into the range;
    // `t` itself is not clamped.
    int Lerp(float t) const;
};

}  // namespace Quillmere

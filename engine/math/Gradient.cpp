/*
 * Samples a colour ramp and stores its keys. Evaluate runs one shared search over the colour list
 * and again over the alpha list, then joins the results, so the lists may differ in length and key
 * times. The search is binary and needs sorted keys, so each setter sorts by time.
 */
#include "engine/math/Gradient.h"

#include <algorithm>
#include <utility>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// The value of a sorted key list at time; value(key) reads what the keys carry.
template <class Key, class Value, class Read>
Value Sample(const std::vector<Key>& keys, float time, GradientMode mode, Value empty, Read value) {
    if (keys.empty()) return empty;
    if (!(time > keys.front().time)) return value(keys.front());  // NaN included
    if (time >= keys.back().time) return value(keys.back());

    // keys.front().time < time < keys.back().time, so next is an inner key or the last one.
    auto next = std::lower_bound(keys.begin(), keys.end(), time,
                                 [](const Key& key, float t) { return key.time < t; });
    // Of keys sharing a time, lower_bound finds the first. With A and B both at 0.5, time 0.5
    // gives A, while in Blend a slightly later time starts from B: a hard step.
    if (mode == GradientMode::Fixed || next->time == time) return value(*next);
    const Key& previous = *(next - 1);
    // previous.time < time < next->time here, so the divisor is above zero. Keys at 0.25 and 0.75
    // with time 0.375 give t = 0.25.
    const float t = (time - previous.time) / (next->time - previous.time);
    return value(previous) + (value(*next) - value(previous)) * t;
}

template <class Key>
void SortByTime(std::vector<Key>& keys) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

// Leaves out the key colour's alpha, and has just the operators the blend in Sample needs.
struct Rgb {
    float r, g, b;
    Rgb operator+(const Rgb& o) const { return {r + o.r, g + o.g, b + o.b}; }
    Rgb operator-(const Rgb& o) const { return {r - o.r, g - o.g, b - o.b}; }
    Rgb operator*(float k) const { return {r * k, g * k, b * k}; }
};

}  // namespace

Gradient::Gradient()
    : colorKeys_{{Color::white, 0.0f}, {Color::white, 1.0f}},
      alphaKeys_{{1.0f, 0.0f}, {1.0f, 1.0f}} {}

Color Gradient::Evaluate(float time) const {
    const Rgb rgb =
        Sample(colorKeys_, time, mode, Rgb{1.0f, 1.0f, 1.0f}, [](const GradientColorKey& key) {
            return Rgb{key.color.r, key.color.g, key.color.b};
        });
    const float alpha =
        Sample(alphaKeys_, time, mode, 1.0f, [](const GradientAlphaKey& key) { return key.alpha; });
    return {rgb.r, rgb.g, rgb.b, alpha};
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys,
                       std::vector<GradientAlphaKey> alphaKeys) {
    SetColorKeys(std::move(colorKeys));
    SetAlphaKeys(std::move(alphaKeys));
}

void Gradient::SetColorKeys(std::vector<GradientColorKey> colorKeys) {
    SortByTime(colorKeys);
    colorKeys_ = std::move(colorKeys);
}

void Gradient::AssignColorKeys(std::span<const GradientColorKey> colorKeys) {
    // The span must not view colorKeys_ itself: vector::assign forbids iterators into its own
    // vector.
    colorKeys_.assign(colorKeys.begin(), colorKeys.end());
    // An insertion sort: stable like SortByTime, and without its scratch buffer.
    for (std::size_t i = 1; i < colorKeys_.size(); ++i) {
        // Copied out because the shifting below overwrites slot i.
        const GradientColorKey key = colorKeys_[i];
        std::size_t j = i;
        // The strict < stops at an equal time, which keeps the sort stable. For times 0, 1, 0.5
        // the last key moves 1 up and lands at index 1.
        for (; j > 0 && key.time < colorKeys_[j - 1].time; --j)
            colorKeys_[j] = colorKeys_[j - 1];
        colorKeys_[j] = key;
    }
}

void Gradient::SetAlphaKeys(std::vector<GradientAlphaKey> alphaKeys) {
    SortByTime(alphaKeys);
    alphaKeys_ = std::move(alphaKeys);
}

}  // namespace engine

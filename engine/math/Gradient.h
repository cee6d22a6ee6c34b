#pragma once
// A colour ramp over [0, 1]: colour keys and alpha keys, each kept sorted by time and evaluated
// independently. A new gradient is opaque white from 0 to 1. Evaluate allocates nothing.

#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/GradientAlphaKey.h"
#include "engine/math/GradientColorKey.h"
#include "engine/math/GradientMode.h"

namespace engine {

class Gradient {
public:
    Gradient();

    GradientMode mode = GradientMode::Blend;

    // Before the first key a list gives its first key, after the last its last key. An empty
    // list evaluates as white (colour) or opaque (alpha).
    Color Evaluate(float time) const;

    // Keys are sorted by time; keys sharing a time keep their given order.
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    void SetColorKeys(std::vector<GradientColorKey> colorKeys);
    void SetAlphaKeys(std::vector<GradientAlphaKey> alphaKeys);
    // SetColorKeys for a gradient rewritten every frame: the keys are copied into the storage the
    // gradient holds, so once it has room for them nothing is allocated.
    void AssignColorKeys(std::span<const GradientColorKey> colorKeys);
    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
};

}  // namespace engine

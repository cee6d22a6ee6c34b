#pragma once
// A gradient whose colour keys travel: Add puts a key at the front, every Move pushes all keys
// towards time 1, where they stop, and a key arriving there pushes out the oldest one. At most
// eight keys are kept. Moving allocates nothing once the key list has grown.

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/GradientColorKey.h"

namespace Quillmere {

class AnimatedGradient {
public:
    static constexpr int kMaxKeys = 8;

    engine::Gradient gradient;
    float speedFactor = 1.0f;

    AnimatedGradient() { entries_.reserve(kMaxKeys + 1); }

    void Add(const engine::Color& color, float time);
    void Clear() { entries_.clear(); }
    // Moves every key on by speedFactor * speed and writes the keys to the gradient (its alpha
    // keys stay).
    void Move(float speed);

    const std::vector<engine::GradientColorKey>& Entries() const { return entries_; }

private:
    std::vector<engine::GradientColorKey> entries_;
};

}  // namespace Quillmere

#pragma once
// Binding a clip's curve to the transform it drives, shared by the animator and the simple clip
// player: each transform is bound once, keeping its pose from before any clip moved it (what
// channels no clip drives go back to) and the mask of the channels some clip drives.

#include <algorithm>
#include <vector>

#include "engine/animation/AnimatedProperty.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace engine::animation_detail {

// The curve's target: the binding's index times the channel count, plus the channel. `Binding`
// has `Ref<Transform> transform`, `float rest[kAnimatedPropertyCount]` and `unsigned mask`.
template <typename Binding>
int BindCurve(std::vector<Binding>& bindings, Transform& t, AnimatedProperty property) {
    std::size_t b = 0;
    while (b < bindings.size() && bindings[b].transform.get() != &t)
        ++b;
    if (b == bindings.size()) {
        Binding binding;
        binding.transform = Ref<Transform>(&t);
        const Vector3 p = t.localPosition();
        const Vector3 e = t.localEulerAngles();
        const Vector3 k = t.localScale();
        const float rest[kAnimatedPropertyCount] = {p.x, p.y, p.z, e.x, e.y, e.z, k.x, k.y, k.z};
        std::copy(rest, rest + kAnimatedPropertyCount, binding.rest);
        bindings.push_back(binding);
    }
    const int channel = static_cast<int>(property);
    bindings[b].mask |= 1u << channel;
    return static_cast<int>(b) * kAnimatedPropertyCount + channel;
}

}  // namespace engine::animation_detail

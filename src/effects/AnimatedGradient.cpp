#include "src/effects/AnimatedGradient.h"

namespace Quillmere {

void AnimatedGradient::Add(const engine::Color& color, float time) {
    entries_.insert(entries_.begin(), engine::GradientColorKey(color, time));
}

void AnimatedGradient::Move(float speed) {
    if (entries_.empty()) return;
    if (entries_.size() > kMaxKeys) entries_.resize(kMaxKeys);
    const float step = speedFactor * speed;
    for (std::size_t i = entries_.size(); i-- > 0;) {
        engine::GradientColorKey& key = entries_[i];
        key.time += step;
        const bool last = i + 1 == entries_.size();
        if (last) {
            if (key.time > 1.0f) key.time = 1.0f;
        } else if (i + 2 == entries_.size() && key.time >= 1.0f) {
            // The key behind the last one has caught up with it: the last one goes, and this one
            // takes its place with the time it has.
            entries_.pop_back();
        } else if (key.time > 1.0f) {
            key.time = 1.0f;
        }
    }
    gradient.AssignColorKeys(entries_);
}

}  // namespace Quillmere

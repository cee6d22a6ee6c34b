/*
 * Keeps a ring of rounded per-frame rates and averages the whole ring again on each frame of
 * positive duration.
 */
#include "src/analytics/FPSCounter.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace Quillmere {

FPSCounter::FPSCounter() {
    samples_.fill(kInitialSample);
}

void FPSCounter::Update() {
    AddFrame(engine::Time::deltaTime());
}

void FPSCounter::AddFrame(float frameTime) {
    // The negated test also rejects NaN, which `frameTime <= 0` would let through.
    if (!(frameTime > 0.0f)) return;
    samples_[index_] = engine::Mathf::Round(1.0f / frameTime);
    float sum = 0.0f;
    for (float sample : samples_)
        sum += sample;
    // A first sample of 60 gives (60 + 19 * 0.001) / 20 = 3.00095, cut to 3.
    frameRate_ = std::trunc(sum / static_cast<float>(kSampleCount));
    index_ = (index_ + 1) % kSampleCount;
}

}  // namespace Quillmere

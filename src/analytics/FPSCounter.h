#pragma once
// The average frame rate over the last frames: each frame gives one whole-number sample, and the
// rate is the mean of all samples, cut to a whole number. Samples not yet taken count as 0.001,
// so the rate climbs over the first frames instead of jumping.

#include <array>
#include <cstddef>

namespace Quillmere {

class FPSCounter {
public:
    static constexpr std::size_t kSampleCount = 20;
    static constexpr float kInitialSample = 0.001f;

    FPSCounter();

    // Takes the sample of the engine's current frame.
    void Update();
    // Takes the sample of a frame of `frameTime` seconds. A frame without duration has no
    // meaningful rate and leaves the counter as it was.
    void AddFrame(float frameTime);

    float FrameRate() const { return frameRate_; }

private:
    std::array<float, kSampleCount> samples_;
    std::size_t index_ = 0;
    float frameRate_ = 0.0f;
};

}  // namespace Quillmere

#pragma once
// The frame-time readout (--stats): the wall time from one frame to the next, shown in a corner
// of the screen as the median and the 95th percentile of the last second's frames, and kept for
// the whole run in a histogram of 0.1 ms steps for the summary. Headless, where nothing is drawn,
// it is the time a frame takes to compute.
//
// The label is written twice a second, and nothing else allocates: the window of recent frames and
// the histogram are fixed arrays.

#include <array>
#include <chrono>
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace arena {

class FrameStats : public engine::Behaviour {
public:
    static constexpr int kWindow = 60;
    static constexpr int kBuckets = 1000;  // 0.1 ms each; the last holds everything slower
    static constexpr float kBucketMs = 0.1f;

    // Where the readout is written; none headless or without --stats.
    engine::Ref<engine::Text> label;

    void Awake() override;
    void LateUpdate() override;

    std::int64_t frames() const { return frames_; }
    // Over every frame measured so far, from the histogram (to its 0.1 ms step).
    float MedianMs() const { return PercentileMs(0.5f); }
    float PercentileMs(float share) const;
    float WorstMs() const { return worstMs_; }

private:
    void Show();

    std::chrono::steady_clock::time_point last_{};
    bool started_ = false;
    std::array<float, kWindow> recent_{};
    int recentCount_ = 0;
    int recentNext_ = 0;
    std::array<std::uint32_t, kBuckets> histogram_{};
    std::int64_t frames_ = 0;
    float worstMs_ = 0;
};

}  // namespace arena

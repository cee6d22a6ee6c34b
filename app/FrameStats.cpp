/*
 * Measures the time between successive LateUpdate calls and feeds it to two stores: a ring of the
 * last 60 frames for the on-screen label, and a histogram of the whole run for the percentiles.
 * Show sorts a copy of the ring, so the ring keeps its order. PercentileMs reads only the
 * histogram.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace arena {

void FrameStats::Awake() {
    // The readout stays through every run of the process.
    engine::Object::DontDestroyOnLoad(gameObject());
}

void FrameStats::LateUpdate() {
    const auto now = std::chrono::steady_clock::now();
    // The first call has no earlier frame to measure from.
    if (!started_) {
        started_ = true;
        last_ = now;
        return;
    }
    const float ms = std::chrono::duration<float, std::milli>(now - last_).count();
    last_ = now;
    ++frames_;
    worstMs_ = std::max(worstMs_, ms);
    // 16.67 ms falls in bucket 166; 250 ms would be 2500 and is held in the last, 999.
    const int bucket = std::clamp(static_cast<int>(ms / kBucketMs), 0, kBuckets - 1);
    ++histogram_[bucket];
    recent_[recentNext_] = ms;
    recentNext_ = (recentNext_ + 1) % kWindow;
    recentCount_ = std::min(recentCount_ + 1, kWindow);
    // Show uses label without a check of its own, so the test belongs here.
    if (label && frames_ % (kWindow / 2) == 0) Show();
}

float FrameStats::PercentileMs(float share) const {
    if (frames_ == 0) return 0;
    // A rank from zero: half of 5 frames gives 2, the third fastest.
    const auto rank = static_cast<std::int64_t>(share * static_cast<float>(frames_ - 1));
    std::int64_t seen = 0;
    for (int k = 0; k < kBuckets; ++k) {
        seen += histogram_[k];
        // The bucket's middle: the histogram knows no finer.
        if (seen > rank) return (static_cast<float>(k) + 0.5f) * kBucketMs;
    }
    return kBuckets * kBucketMs;
}

void FrameStats::Show() {
    std::array<float, kWindow> sorted = recent_;
    std::sort(sorted.begin(), sorted.begin() + recentCount_);
    const float median = sorted[recentCount_ / 2];
    const float p95 = sorted[std::min(recentCount_ - 1, recentCount_ * 95 / 100)];
    char text[64];
    std::snprintf(text, sizeof text, "%.1f ms  p95 %.1f  %.0f fps", median, p95,
                  median > 0 ? 1000.0f / median : 0.0f);
    label->SetText(text);
}

}  // namespace arena

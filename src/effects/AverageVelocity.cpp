#include "src/effects/AverageVelocity.h"

#include <algorithm>

namespace Quillmere {

using engine::Vector3;

void AverageVelocity::Track(const Vector3& velocity) {
    const int size = std::max(1, precision);
    if (static_cast<int>(velocities_.size()) != size) {
        velocities_.assign(static_cast<std::size_t>(size), Vector3::zero);
        // The old samples are gone with the old ring, and its slots may lie past the new one.
        counted_ = 0;
        currentIndex_ = 0;
    }
    velocities_[static_cast<std::size_t>(currentIndex_)] = velocity;
    currentIndex_ = (currentIndex_ + 1) % size;
    counted_ = std::min(counted_ + 1, size);
    Vector3 sum = Vector3::zero;
    for (int i = 0; i < counted_; ++i)
        sum += velocities_[static_cast<std::size_t>(i)];
    averagevelocity_ = sum / static_cast<float>(counted_);
}

void AverageVelocity::Register(const Vector3& velocity, float timeIndex) {
    Track(velocity);
    velocityMagnitude_ = averagevelocity_.magnitude();
    if (velocityMagnitude_ >= stoppedMoving) {
        isMoving_ = true;
        timerFullStop_ = -1.0f;
        return;
    }
    if (timeToFullStop >= 0.0f) {
        if (timerFullStop_ < 0.0f) {
            timerFullStop_ = timeIndex + timeToFullStop;
            return;
        }
        if (timeIndex <= timerFullStop_) return;
    }
    // A full stop leaves the deadline where it was.
    FullStop();
}

void AverageVelocity::Restart() {
    FullStop();
}

void AverageVelocity::FullStop() {
    counted_ = 0;
    currentIndex_ = 0;
    isMoving_ = false;
}

}  // namespace Quillmere

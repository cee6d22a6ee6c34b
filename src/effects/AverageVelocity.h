#pragma once
// A running average of the last `precision` velocity samples that decides whether something is
// moving: it is as soon as the average speed reaches `stoppedMoving`; once the average has stayed
// below that for `timeToFullStop` seconds (at once when negative), it comes to a full stop, which
// forgets the samples.

#include <vector>

#include "engine/math/Vector3.h"

namespace Quillmere {

class AverageVelocity {
public:
    // Samples kept; at least 1 (smaller counts as 1).
    int precision = 10;
    float stoppedMoving = 10.0f;
    float timeToFullStop = 0.5f;

    // One sample taken at `timeIndex` seconds.
    void Register(const engine::Vector3& velocity, float timeIndex);
    // Forgets every sample and counts as not moving.
    void Restart();

    float VelocityMagnitude() const { return velocityMagnitude_; }
    bool IsMoving() const { return isMoving_; }
    const engine::Vector3& Average() const { return averagevelocity_; }

private:
    void Track(const engine::Vector3& velocity);
    void FullStop();

    std::vector<engine::Vector3> velocities_;
    engine::Vector3 averagevelocity_ = engine::Vector3::zero;
    float velocityMagnitude_ = 0.0f;
    bool isMoving_ = false;
    int counted_ = 0;
    int currentIndex_ = 0;
    // The deadline of a full stop; negative while none runs.
    float timerFullStop_ = 0.0f;
};

}  // namespace Quillmere

#pragma once
// Moves, turns and scales its object from where it spawned to a goal drawn at random from the
// ranges (each axis its own draw), along `curve` over 1 / speed seconds: a spark that flies off,
// a chip that tumbles away. A TimedObjectsManager that started it is told when it is done.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "src/util/MinMaxFloat.h"

namespace Quillmere {

class TimedObjectsManager;

class AnimateRandomly : public engine::Behaviour {
public:
    engine::AnimationCurve curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float speed = 1.0f;
    bool doPositions = true;
    bool doRotations = false;
    bool doScaling = false;
    MinMaxFloat distanceX;
    MinMaxFloat distanceY;
    MinMaxFloat distanceZ;
    MinMaxFloat rotation;
    MinMaxFloat scaling;
    bool autoStart = false;
    bool hideWhenDone = false;
    bool useLocalPosition = false;

    void OnEnable() override;
    void OnDisable() override;

    // From where the object is now (its local position, Euler angles and scale).
    void Animate();
    // From the given spawn values, for `tom`, which hides the object when it is done.
    void Init(TimedObjectsManager& tom, const engine::Vector3& pos, const engine::Vector3& rot,
              const engine::Vector3& scale);

    bool IsAnimating() const { return motion_.isRunning(); }

private:
    void StartMotion();
    engine::Routine Motion();

    engine::Vector3 spawnPosition_ = engine::Vector3::zero;
    engine::Vector3 spawnRotation_ = engine::Vector3::zero;
    engine::Vector3 spawnScale_ = engine::Vector3::one;
    engine::Ref<TimedObjectsManager> myManager_;
    engine::Coroutine motion_;
};

}  // namespace Quillmere

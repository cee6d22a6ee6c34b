#pragma once
// A knight (Knight/Body/Arm) with an animator on its root, on a runtime whose frames last 1/8 s:
// every time a test names is exact in binary, so "reached at frame n" has no rounding in it.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace quill::test {

using Journal = std::vector<std::string>;

inline std::shared_ptr<engine::AnimationClip> MakeClip(std::string name, float length,
                                                       bool loop = false) {
    return std::make_shared<engine::AnimationClip>(std::move(name), length, loop);
}

// Writes "frame:message" for every message it is registered for, counting frames from its
// creation, and takes the event as argument the way game handlers that read event parameters
// do.
class EventLog : public engine::Behaviour {
public:
    explicit EventLog(Journal& journal)
        : journal_(journal), createdAt_(engine::Time::frameCount()) {}

    void Listen(const std::string& message) {
        engine::Messages::Register(*this, message, [this](const engine::AnimationEvent& e) {
            journal_.push_back(std::to_string(engine::Time::frameCount() - createdAt_) + ":" +
                               e.functionName);
            last = e;
        });
    }

    engine::AnimationEvent last;

private:
    Journal& journal_;
    std::int64_t createdAt_;
};

class AnimationTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.125;

    engine::Runtime rt{engine::RuntimeOptions{engine::ClockMode::Simulated, kFrame}};
    engine::GameObject& knight = engine::GameObject::Create("Knight");
    engine::GameObject& body = engine::GameObject::Create("Body", &knight.transform());
    engine::GameObject& arm = engine::GameObject::Create("Arm", &body.transform());
    engine::Animator& animator = knight.AddComponent<engine::Animator>();
};

}  // namespace quill::test

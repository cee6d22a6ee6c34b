#pragma once
// A runtime whose frames last 1/64 s, so that effect times add up exactly, and an effect that
// records its hooks with the frame they ran in.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/feedback/FeedbackPlayer.h"

namespace quill::test {

class RecordingEffect : public engine::FeedbackEffect {
public:
    std::vector<std::string> log;
    float lastT = -1.0f;
    int updates = 0;

protected:
    void OnPlay() override { Note("play"); }
    void OnUpdate(float t) override {
        lastT = t;
        ++updates;
    }
    void OnStop() override { Note("stop"); }
    void OnComplete() override { Note("complete"); }

private:
    void Note(const char* what) {
        log.push_back(std::string(what) + "@" + std::to_string(engine::Time::frameCount()));
    }
};

struct FeedbackFixture : ::testing::Test {
    FeedbackFixture() { engine::AudioSystem::SetPreferredOutput(engine::AudioOutput::FrameClock); }
    ~FeedbackFixture() override {
        engine::AudioSystem::SetPreferredOutput(engine::AudioOutput::Automatic);
    }

    static constexpr double kFrame = 1.0 / 64.0;
    engine::Runtime rt{engine::RuntimeOptions{engine::ClockMode::Simulated, kFrame}};

    engine::FeedbackPlayer& MakePlayer(const std::string& name = "feedbacks") {
        return engine::GameObject::Create(name).AddComponent<engine::FeedbackPlayer>();
    }
};

}  // namespace quill::test

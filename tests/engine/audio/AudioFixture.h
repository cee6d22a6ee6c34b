#pragma once
// A runtime at 60 frames a second whose audio plays on the frame clock: 735 samples a frame.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace quill::test {

struct AudioFixture : ::testing::Test {
    AudioFixture() { engine::AudioSystem::SetPreferredOutput(engine::AudioOutput::FrameClock); }
    ~AudioFixture() override {
        engine::AudioSystem::SetPreferredOutput(engine::AudioOutput::Automatic);
    }

    engine::Runtime rt;

    static constexpr int kSamplesPerFrame = 735;

    static std::shared_ptr<engine::AudioClip> Constant(float value, int samples) {
        return engine::AudioClip::Create(
            "dc", std::vector<float>(static_cast<std::size_t>(samples), value));
    }

    engine::AudioSource& MakeSource(std::shared_ptr<engine::AudioClip> clip = nullptr) {
        engine::GameObject& go = engine::GameObject::Create("speaker");
        engine::AudioSource& source = go.AddComponent<engine::AudioSource>();
        source.playOnAwake = false;
        source.clip = std::move(clip);
        return source;
    }

    // What the mixer would send to a device now, for one sample.
    static float Level() {
        float s = 0.0f;
        engine::AudioSystem::Get().mixer().Render({&s, 1});
        return s;
    }
};

}  // namespace quill::test

#pragma once
// A runtime at 60 frames a second and quiet particle systems to configure: stopped, seeded,
// emitting nothing on their own, with still, long-lived particles born at the system's origin.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"

namespace quill::test {

struct ParticleFixture : ::testing::Test {
    engine::Runtime rt;

    engine::ParticleSystem& MakeSystem(const std::string& name = "fx",
                                       engine::Transform* parent = nullptr) {
        engine::GameObject& go = engine::GameObject::Create(name, parent);
        engine::ParticleSystem& ps = go.AddComponent<engine::ParticleSystem>();
        ps.Stop(false, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        ps.SetRandomSeed(1234);
        engine::MainModule& main = ps.main();
        main.playOnAwake = false;
        main.duration = 10.0f;
        main.startLifetime = 100.0f;
        main.startSpeed = 0.0f;
        ps.emission().rateOverTime = 0.0f;
        ps.shape().enabled = false;
        return ps;
    }

    static std::vector<engine::Particle> Read(const engine::ParticleSystem& ps) {
        std::vector<engine::Particle> out(static_cast<std::size_t>(ps.particleCount()));
        ps.GetParticles(out);
        return out;
    }
};

}  // namespace quill::test

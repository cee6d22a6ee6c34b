#pragma once
// A runtime at 60 frames a second on the default 720x1280 portrait screen, the null backend, and
// helpers that place cameras and objects.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace quill::test {

struct RenderFixture : ::testing::Test {
    RenderFixture() { engine::Application::ResetForTests(); }
    ~RenderFixture() override { engine::Application::ResetForTests(); }

    engine::Runtime rt;

    engine::Camera& MakeCamera(const engine::Vector3& position, const engine::Vector3& lookAt,
                               const std::string& tag = "MainCamera",
                               const std::string& name = "Camera") {
        engine::GameObject& go = engine::GameObject::Create(name);
        go.SetTag(tag);
        go.transform().SetPosition(position);
        go.transform().LookAt(lookAt);
        return go.AddComponent<engine::Camera>();
    }

    const engine::RenderFrame& Render() {
        rt.Step();
        return engine::RenderSystem::Get().lastFrame();
    }
};

}  // namespace quill::test

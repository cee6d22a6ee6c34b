#pragma once
// A runtime whose frames last a quarter of a second, so that the helpers' timings land on exact
// binary fractions, and small builders for the objects the helpers work on.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace quill::test {

struct EffectsScene : ::testing::Test {
    static constexpr double kFrame = 0.25;

    engine::Runtime rt{engine::RuntimeOptions{engine::ClockMode::Simulated, kFrame}};

    EffectsScene() { rt.Step(); }

    static engine::GameObject& Make(const std::string& name,
                                    const engine::Vector3& at = engine::Vector3::zero,
                                    engine::Transform* parent = nullptr) {
        engine::GameObject& go = engine::GameObject::Create(name, parent);
        go.transform().SetPosition(at);
        return go;
    }

    // A cube drawn with a material of its own name and colour.
    static engine::MeshRenderer& Cube(const std::string& name, const engine::Color& color) {
        engine::GameObject& go = engine::CreatePrimitive(engine::PrimitiveType::Cube);
        go.SetName(name);
        auto& renderer = *go.GetComponent<engine::MeshRenderer>();
        auto material = engine::Material::Create("Standard");
        material->SetName(name + "Material");
        material->SetColor(color);
        renderer.SetSharedMaterial(material);
        return renderer;
    }
};

inline void ExpectColorNear(const engine::Color& actual, const engine::Color& expected,
                            float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << actual;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << actual;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << actual;
    EXPECT_NEAR(actual.a, expected.a, tolerance) << actual;
}

}  // namespace quill::test

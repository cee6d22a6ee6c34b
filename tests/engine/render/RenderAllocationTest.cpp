// Counts every allocation of the test program, to show that rendering a busy scene allocates
// nothing once the frame's buffers have grown to fit.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/RenderFixture.h"

#include "bench/AllocationCounter.h"

namespace {
using bench::allocations;
}

namespace {

using namespace engine;

// Writes the charge glow every frame the way an enemy does: read the block, set, write back.
class Glow : public Behaviour {
public:
    // Must be set before the first Update, which uses it with no null check.
    MeshRenderer* target = nullptr;
    void Update() override {
        // The static lookup runs on the first Update and is shared by all Glow components, so
        // later frames use the stored id.
        static const int alpha = Shader::PropertyToID("_AttackChargeAlpha");
        target->GetPropertyBlock(block_);
        // The sine is scaled into 0 to 1: frame 1 gives 0.5 + 0.5 * sin(0.1), about 0.55.
        block_.SetFloat(alpha, 0.5f + 0.5f * std::sin(static_cast<float>(++frame_) * 0.1f));
        target->SetPropertyBlock(block_);
        target->material()->SetTextureOffset(mainTex_, {0.01f * static_cast<float>(frame_), 0});
    }

private:
    MaterialPropertyBlock block_;
    int frame_ = 0;
    int mainTex_ = Shader::PropertyToID("_MainTex");
};

using RenderAllocation = quill::test::RenderFixture;

TEST_F(RenderAllocation, RenderingABusySceneAllocatesNothingPerFrame) {
    MakeCamera({0, 8, -12}, Vector3::zero);
    MakeCamera({0, 0, -5}, Vector3::zero, "Untagged", "ui").SetDepth(1);
    GameObject::Create("sun").AddComponent<Light>();
    // Lays out a grid five wide and four deep while cycling through six primitive types: i = 13 is
    // type 1 at x = 1, z = 2. Multiples of 3 get a material of their own with _Mode 3 and
    // multiples of 4 a shadow, so the frame mixes several kinds of draw.
    for (int i = 0; i < 20; ++i) {
        GameObject& go = CreatePrimitive(static_cast<PrimitiveType>(i % 6));
        go.transform().SetPosition({static_cast<float>(i % 5) - 2, 0, static_cast<float>(i / 5)});
        if (i % 3 == 0) {
            auto glass = Material::Create("Standard");
            glass->SetFloat("_Mode", 3);
            go.GetComponent<MeshRenderer>()->SetSharedMaterial(glass);
        }
        if (i % 4 == 0) go.AddComponent<BlobShadow>();
        go.AddComponent<Glow>().target = go.GetComponent<MeshRenderer>();
    }
    auto sprite = Sprite::Create(std::make_shared<Texture2D>(16, 16), Rect(0, 0, 16, 16));
    GameObject::Create("sprite").AddComponent<SpriteRenderer>().SetSprite(sprite);

    GameObject& fx = GameObject::Create("fx");
    ParticleSystem& ps = fx.AddComponent<ParticleSystem>();
    ps.SetRandomSeed(7);
    // At 300 particles a second, each living half a second, about 150 are alive at once, which
    // stays under this limit.
    ps.main().maxParticles = 200;
    ps.main().startLifetime = 0.5f;
    ps.emission().rateOverTime = 300.0f;
    fx.AddComponent<ParticleSystemRenderer>();
    ps.Play();

    rt.Steps(90);  // long enough for the particles to reach their steady count
    // Read after the warm-up so that buffer growth is not counted. The 120 steps that follow cover
    // the Glow updates as well as the rendering.
    const long before = allocations.load();
    rt.Steps(120);
    EXPECT_EQ(allocations.load() - before, 0);

    // These checks show that the measured scene was not empty: more than 20 meshes means that
    // something besides the primitives was drawn too.
    const RenderFrame& f = RenderSystem::Get().lastFrame();
    EXPECT_GT(f.meshes.size(), 20u);
    ASSERT_EQ(f.billboards.size(), 1u);
    EXPECT_GT(f.billboards[0].quadCount, 50u);
}

}  // namespace

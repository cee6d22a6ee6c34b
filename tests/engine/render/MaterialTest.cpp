/*
 * Checks how a material's values, its shader's defaults and an optional property block combine
 * into SurfaceParams, and when a renderer copies a material instead of sharing it. The Shader and
 * Material tests set values and read them back, or pass them through Shader::Resolve to see the
 * resulting surface. The RendererMaterials tests start from a cube that uses a known shared
 * material and follow what reading, replacing or overriding it does. Block values win over
 * material values at resolve time without being written into the material.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

using namespace engine;

namespace {

// Starts from a fresh SurfaceParams and lets the material's own shader fill it, so every call
// reflects the values held at that moment. A null block means no overrides.
SurfaceParams Resolve(const Material& m, const MaterialPropertyBlock* block = nullptr) {
    SurfaceParams s;
    m.shader().Resolve(m, block, s);
    return s;
}

TEST(Shader, PropertyIdsAreStableAndDistinct) {
    const int a = Shader::PropertyToID("_AttackChargeAlpha");
    // Looks the name up again through a std::string, so the same text held elsewhere must lead to
    // the same id.
    const std::string name = "_AttackChargeAlpha";
    EXPECT_EQ(Shader::PropertyToID(name), a);
    EXPECT_NE(a, 0);
    EXPECT_NE(Shader::PropertyToID("_AttackChargeColor"), a);
    EXPECT_NE(Shader::PropertyToID("_attackchargealpha"), a) << "names are case sensitive";
    EXPECT_EQ(Shader::PropertyName(a), name);
    // An id that stands for no property gives an empty name instead of failing.
    EXPECT_EQ(Shader::PropertyName(-4), "");
}

TEST(Shader, BuiltInsResolveToTheirSurfaces) {
    struct Case {
        std::string name;
        BlendMode blend;
        bool lit;
        bool depthWrite;
        int queue;
    };
    // Opaque surfaces write depth and use queue 2000. Blended ones leave depth alone and use the
    // higher queue 3000, which sorts them behind the opaque ones in drawing order.
    const std::vector<Case> cases = {
        {"Standard", BlendMode::Opaque, true, true, 2000},
        {"Unlit/Color", BlendMode::Opaque, false, true, 2000},
        {"Unlit/Texture", BlendMode::Opaque, false, true, 2000},
        {"Sprites/Default", BlendMode::AlphaBlend, false, false, 3000},
        {"Particles/Alpha Blended", BlendMode::AlphaBlend, false, false, 3000},
        {"Particles/Additive", BlendMode::Additive, false, false, 3000},
        {"UI/Default", BlendMode::AlphaBlend, false, false, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Shader* shader = Shader::Find(c.name);
        // ASSERT ends the whole test on a missing shader, because the next line dereferences the
        // pointer.
        ASSERT_NE(shader, nullptr);
        EXPECT_EQ(shader->name(), c.name);
        Material m(shader);
        const SurfaceParams s = Resolve(m);
        EXPECT_EQ(s.blend, c.blend);
        EXPECT_EQ(s.lit, c.lit);
        EXPECT_EQ(s.depthWrite, c.depthWrite);
        EXPECT_EQ(m.renderQueue(), c.queue);
        EXPECT_EQ(s.color, Color::white);
        EXPECT_EQ(s.emission.maxColorComponent(), 0.0f) << "no glow until charged";
    }
    EXPECT_EQ(Shader::Find("Legacy/Bumped"), nullptr);
}

TEST(Shader, StandardBlendsInItsTransparentModes) {
    Material m(Shader::Find("Standard"));
    // Mode 3 is stored like any other float, yet it decides the blend, the depth write and the
    // default queue.
    m.SetFloat("_Mode", 3);
    EXPECT_EQ(Resolve(m).blend, BlendMode::AlphaBlend);
    EXPECT_FALSE(Resolve(m).depthWrite);
    EXPECT_EQ(m.renderQueue(), 3000);
    // An explicit queue wins over the one the mode implies, and -1 removes it again: 3000, then
    // 2450, then back to 3000.
    m.SetRenderQueue(2450);
    EXPECT_EQ(m.renderQueue(), 2450);
    m.SetRenderQueue(-1);
    EXPECT_EQ(m.renderQueue(), 3000);
}

TEST(Shader, ChargeGlowShowsAsEmission) {
    Material m(Shader::Find("Standard"));
    m.SetColor("_EmissionColor", Color(0.1f, 0, 0, 1));
    MaterialPropertyBlock block;
    block.SetColor("_AttackChargeColor", Color(1, 0.5f, 0, 1));
    block.SetFloat("_AttackChargeAlpha", 0.5f);
    const SurfaceParams s = Resolve(m, &block);
    // The glow is the charge colour times its alpha, added to the material's emission: red 0.1 + 1
    // * 0.5 = 0.6, green 0 + 0.5 * 0.5 = 0.25.
    EXPECT_EQ(s.emission, Color(0.6f, 0.25f, 0, 0));
    EXPECT_EQ(s.color, Color::white) << "the glow adds light, it does not repaint";

    // The alpha alone lights the glow in the shader's own charge colour.
    MaterialPropertyBlock alphaOnly;
    alphaOnly.SetFloat("_AttackChargeAlpha", 1.0f);
    EXPECT_GT(Resolve(Material(Shader::Find("Unlit/Color")), &alphaOnly).emission.r, 0.5f);
}

TEST(Material, PropertiesByIdAndNameAndTheirZeroes) {
    Material m(Shader::Find("Standard"));
    const int tint = Shader::PropertyToID("_Tint");
    // Writes by id and reads by name, then the other way round for the float: both routes must
    // reach the same stored value.
    m.SetColor(tint, Color::red);
    EXPECT_EQ(m.GetColor("_Tint"), Color::red);
    m.SetFloat("_Glow", 2.5f);
    EXPECT_FLOAT_EQ(m.GetFloat(Shader::PropertyToID("_Glow")), 2.5f);
    m.SetVector("_Wind", Vector4(1, 2, 3, 4));
    EXPECT_EQ(m.GetVector("_Wind"), Vector4(1, 2, 3, 4));
    EXPECT_TRUE(m.HasProperty("_Color")) << "declared by the shader";
    EXPECT_TRUE(m.HasProperty("_Glow")) << "written";
    EXPECT_FALSE(m.HasProperty("_Nothing"));
    // Reading a property that does not exist gives the zero of its type: 0, clear or null. A
    // caller who must tell this from a stored zero has to ask HasProperty.
    EXPECT_FLOAT_EQ(m.GetFloat("_Nothing"), 0.0f);
    EXPECT_EQ(m.GetColor("_Nothing"), Color::clear);
    EXPECT_EQ(m.GetTexture("_Nothing"), nullptr);
}

TEST(Material, MainTextureAndItsScaleAndOffsetReachTheSurface) {
    auto tex = std::make_shared<Texture2D>(2, 2);
    Material m(Shader::Find("Unlit/Texture"));
    EXPECT_EQ(m.mainTextureScale(), Vector2(1, 1));
    m.SetMainTexture(tex);
    // The offset is set before the scale, which shows that setting one half leaves the other as it
    // was.
    m.SetTextureOffset("_MainTex", {0.25f, 0.5f});
    m.SetMainTextureScale({2, 3});
    EXPECT_EQ(m.mainTexture(), tex);
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), Vector2(0.25f, 0.5f));
    EXPECT_EQ(m.mainTextureScale(), Vector2(2, 3));
    const SurfaceParams s = Resolve(m);
    // The surface holds a plain pointer, so tex has to stay alive for as long as s is used.
    EXPECT_EQ(s.texture, tex.get());
    // Scale goes in the first two components and offset in the last two: (2, 3) and (0.25, 0.5)
    // become (2, 3, 0.25, 0.5).
    EXPECT_EQ(s.textureST, Vector4(2, 3, 0.25f, 0.5f));

    MaterialPropertyBlock block;
    // A block reaches the scale and offset through this one vector and replaces it whole, so the
    // material's scale of (2, 3) gives way to (1, 1). The texture is not in the block and still
    // comes from the material.
    block.SetVector("_MainTex_ST", Vector4(1, 1, 0.75f, 0));
    EXPECT_EQ(Resolve(m, &block).textureST, Vector4(1, 1, 0.75f, 0));
    EXPECT_EQ(Resolve(m, &block).texture, tex.get());
}

TEST(Material, ACopyIsIndependentAndAMissingShaderFallsBack) {
    Material original(Shader::Find("Unlit/Color"));
    original.SetColor(Color::green);
    original.SetRenderQueue(2100);
    Material copy(original);
    copy.SetColor(Color::blue);
    EXPECT_EQ(original.color(), Color::green);
    // The shader is shared by address between the copies, while colour and queue are copied as
    // values.
    EXPECT_EQ(&copy.shader(), &original.shader());
    EXPECT_EQ(copy.renderQueue(), 2100);

    // Has to exist before the two bad creations, as it counts one error from each of them.
    LogCapture log;
    EXPECT_EQ(Material::Create("No/Such")->shader().name(), "Standard");
    // The cast states that the constructor taking a shader is meant, which a bare nullptr would
    // leave open.
    EXPECT_EQ(Material(static_cast<const Shader*>(nullptr)).shader().name(), "Standard");
    EXPECT_EQ(log.messages(LogType::Error).size(), 2u);
}

TEST(Material, ChangingTheShaderKeepsTheValuesAndAddsTheNewDefaults) {
    Material m(Shader::Find("Unlit/Color"));
    m.SetColor(Color::red);
    // Red was set under the old shader and survives the switch, while _TintColor was never set
    // here and takes the new shader's default.
    m.SetShader(Shader::Find("Particles/Additive"));
    EXPECT_EQ(m.color(), Color::red);
    EXPECT_EQ(m.GetColor("_TintColor"), Color::white);
    EXPECT_EQ(Resolve(m).blend, BlendMode::Additive);
}

// The runtime is declared first because members are initialised in order and the cube needs it to
// exist. The constructor replaces the default material that CreatePrimitive assigns, so these
// tests do not change a material used elsewhere.
struct RendererMaterials : ::testing::Test {
    Runtime rt;
    MeshRenderer& renderer = *CreatePrimitive(PrimitiveType::Cube).GetComponent<MeshRenderer>();
    std::shared_ptr<Material> shared = Material::Create("Standard");
    RendererMaterials() { renderer.SetSharedMaterial(shared); }
};

TEST_F(RendererMaterials, MaterialMakesOneInstanceAndLeavesTheSharedOneAlone) {
    // The first call copies the shared material and puts the copy in its place, which is why
    // sharedMaterial() returns the copy too from here on.
    const std::shared_ptr<Material> own = renderer.material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(renderer.material(), own) << "kept, not copied again";
    EXPECT_EQ(renderer.sharedMaterial(), own);
    own->SetColor(Color::red);
    EXPECT_EQ(shared->color(), Color::white);

    // Assigning a shared material drops the instance; the next use copies the new one.
    renderer.SetSharedMaterial(shared);
    EXPECT_EQ(renderer.sharedMaterial(), shared);
    // The old instance is still held by own, so its address cannot be reused and a different
    // pointer proves a new copy.
    EXPECT_NE(renderer.material(), own);
    EXPECT_EQ(renderer.material()->color(), Color::white);
}

TEST_F(RendererMaterials, SharedMaterialChangesShowOnEveryUser) {
    MeshRenderer& other = *CreatePrimitive(PrimitiveType::Sphere).GetComponent<MeshRenderer>();
    other.SetSharedMaterial(shared);
    shared->SetColor(Color::yellow);
    EXPECT_EQ(other.sharedMaterial()->color(), Color::yellow);
    EXPECT_EQ(renderer.sharedMaterial()->color(), Color::yellow);
    // Asking for material() detaches just this renderer: cyan goes into its new copy, and the
    // other user stays yellow.
    renderer.material()->SetColor(Color::cyan);
    EXPECT_EQ(other.sharedMaterial()->color(), Color::yellow);
}

TEST_F(RendererMaterials, MaterialsCopiesEverySlot) {
    // Both slots hold the same material, yet each must get its own copy, so editing one slot
    // cannot change the other.
    renderer.SetSharedMaterials({shared, shared});
    const auto& own = renderer.materials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_NE(own[0], shared);
    EXPECT_NE(own[1], shared);
    EXPECT_NE(own[0], own[1]);
    EXPECT_EQ(own[0]->name(), "Standard (Instance)");
}

TEST_F(RendererMaterials, PropertyBlockRoundTripsAndOverridesOnlyWhatItHolds) {
    const int alpha = Shader::PropertyToID("_AttackChargeAlpha");
    MaterialPropertyBlock block;
    renderer.GetPropertyBlock(block);
    EXPECT_TRUE(block.isEmpty());

    block.SetColor("_Color", Color::red);
    renderer.SetPropertyBlock(block);

    // Read, change one value, write back: the colour set earlier survives.
    MaterialPropertyBlock reused;
    // A leftover value that must be gone after the read, so a block can be reused without carrying
    // over another renderer's values.
    reused.SetFloat("_Stale", 9);
    renderer.GetPropertyBlock(reused);
    EXPECT_FALSE(reused.HasProperty(Shader::PropertyToID("_Stale"))) << "filled, not merged";
    reused.SetFloat(alpha, 0.75f);
    renderer.SetPropertyBlock(reused);

    MaterialPropertyBlock read;
    renderer.GetPropertyBlock(read);
    EXPECT_EQ(read.GetColor("_Color"), Color::red);
    EXPECT_FLOAT_EQ(read.GetFloat(alpha), 0.75f);

    shared->SetMainTexture(Texture2D::whiteTexture());
    shared->SetColor("_EmissionColor", Color(0, 0, 0.5f, 1));
    SurfaceParams s;
    // Resolves with the block read back from the renderer, so this also covers what the renderer
    // stored.
    shared->shader().Resolve(*shared, &read, s);
    EXPECT_EQ(s.color, Color::red);
    EXPECT_EQ(s.texture, Texture2D::whiteTexture().get())
        << "the material's, not held by the block";
    EXPECT_GT(s.emission.b, 0.49f) << "the material's emission under the block's glow";
    // The material's emission has no red, so this red comes from the glow alone. The block holds
    // just the alpha of 0.75, and the colour is the shader's default charge colour.
    EXPECT_GT(s.emission.r, 0.5f);
    EXPECT_EQ(shared->color(), Color::white) << "the block never writes into the material";

    // Setting an empty block takes the override away altogether, so the renderer reports having
    // none.
    renderer.SetPropertyBlock(MaterialPropertyBlock());
    EXPECT_FALSE(renderer.HasPropertyBlock());
}

}  // namespace

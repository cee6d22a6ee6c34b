/*
 * Covers the helpers that write colours to materials, sprites and the camera, at once or blended
 * over several steps. The recurring question is which material gets written: a renderer's own
 * instance, a copy, or the shared one, which other objects would show too. So the tests compare
 * material pointers as well as colours. Blends are stepped by hand, a quarter of the way per step
 * at the default settings, and must land exactly on their end colour.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "src/effects/ColorAnimation.h"
#include "src/effects/MaterialColorHelper.h"
#include "src/effects/PaletteCycler.h"
#include "src/effects/SetColor.h"
#include "src/effects/SetMaterialColors.h"
#include "tests/src/effects/EffectsScene.h"

using namespace engine;
using namespace Quillmere;
using quill::test::EffectsScene;
using quill::test::ExpectColorNear;

namespace {

using ColorAnimationTest = EffectsScene;

TEST_F(ColorAnimationTest, AnimatesTheRenderersInstanceOfTheNamedMaterialAlongTheCurve) {
    MeshRenderer& cube = Cube("Crate", Color::white);
    auto trim = Material::Create("Standard");
    trim->SetName("Trim");
    // Trim goes in the second slot, so animating the first material by default would be noticed.
    cube.SetSharedMaterials({cube.sharedMaterial(), trim});
    auto& anim = cube.gameObject().AddComponent<ColorAnimation>();
    anim.renderer = &cube;
    anim.material = trim;
    anim.animationCurve = AnimationCurve::Linear(0, 0, 1, 1);
    rt.Step();  // Start: the instance is chosen
    ASSERT_NE(anim.Animated(), nullptr);
    EXPECT_EQ(anim.Animated(), cube.sharedMaterials()[1]);
    // The renderer holds its own instance in trim's slot, so other users of trim keep their
    // colour.
    EXPECT_NE(anim.Animated(), trim);

    anim.StartAnim(Color::black, Color::red);
    ExpectColorNear(anim.Animated()->color(), Color::black);
    for (float t : {0.25f, 0.5f, 0.75f}) {
        rt.Step();
        // From black to red on a linear curve the red channel equals the progress: 0.25 after one
        // step.
        ExpectColorNear(anim.Animated()->color(), Color(t, 0, 0, 1));
    }
    rt.Step();
    ExpectColorNear(anim.Animated()->color(), Color::red);  // lands on the end, then stops
    EXPECT_FALSE(anim.IsAnimating());
    ExpectColorNear(trim->color(), Color::white);  // the shared material is left alone

    anim.noStop = true;
    anim.StartAnim();
    // Twelve steps are three times the four that ended the run above, so noStop must be what keeps
    // it going.
    rt.Steps(12);
    EXPECT_TRUE(anim.IsAnimating());
    anim.Stop(Color::green);
    EXPECT_FALSE(anim.IsAnimating());
    ExpectColorNear(anim.Animated()->color(), Color::green);
}

TEST_F(ColorAnimationTest, ChoosesWhatToAnimateWithoutANameOrARenderer) {
    MeshRenderer& cube = Cube("Crate", Color::white);
    auto loose = Material::Create("Standard");
    struct Case {
        const char* name;
        bool withRenderer;
        bool withMaterial;
        // Slot to animate when no material is given. The cube has one material, so 3 is past the
        // end.
        int index;
        const char* expected;  // "instance", "material" or "none"
    };
    const Case cases[] = {
        {"FirstInstanceByDefault", true, false, 0, "instance"},
        {"IndexPastTheInstancesAnimatesNothing", true, false, 3, "none"},
        {"NameThatMatchesNoInstance", true, true, 0, "material"},
        {"NoRenderer", false, true, 0, "material"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& anim = cube.gameObject().AddComponent<ColorAnimation>();
        // The test calls InstantiateMaterial itself, once the fields of the case are set.
        anim.autoInstantiate = false;
        if (c.withRenderer) anim.renderer = &cube;
        if (c.withMaterial) anim.material = loose;
        anim.nullMaterialID = c.index;
        anim.InstantiateMaterial();
        // A result that is neither the loose material nor the cube's own becomes "other", which no
        // case expects, so an unwanted copy fails.
        const std::string got = anim.Animated() == nullptr                 ? "none"
                                : anim.Animated() == loose                 ? "material"
                                : anim.Animated() == cube.sharedMaterial() ? "instance"
                                                                           : "other";
        EXPECT_EQ(got, c.expected);
        // Removed so that the next case starts from a new component with default fields.
        Object::DestroyImmediate(anim);
    }

    // A copy made on request is what animates, under the property named.
    auto& anim = cube.gameObject().AddComponent<ColorAnimation>();
    anim.colorName = "_EmissionColor";
    const auto copy = anim.InstantiateMaterial(*loose);
    EXPECT_NE(copy, loose);
    // Equal start and end colours make the curve irrelevant, and the start colour is written
    // without waiting for a step.
    anim.StartAnim(Color::blue, Color::blue);
    ExpectColorNear(copy->GetColor("_EmissionColor"), Color::blue);
    EXPECT_NE(loose->GetColor("_EmissionColor"), Color::blue);
}

using PaletteCyclerTest = EffectsScene;

TEST_F(PaletteCyclerTest, BlendsToTheWrappedPaletteOverItsTimeAndEndsOnItExactly) {
    GameObject& cameraObject = Make("Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.SetBackgroundColor(Color::black);
    SpriteRenderer& sprite = Make("Sky").AddComponent<SpriteRenderer>();
    sprite.SetColor(Color::black);
    MeshRenderer& floor = Cube("Floor", Color::black);
    auto& cycler = Make("Palettes").AddComponent<PaletteCycler>();
    cycler.backgroundCamera = &camera;
    // The order matters: a palette's first colour goes to the sprite and its second to the floor.
    cycler.affectedRenderers = {Ref<Renderer>(&sprite), Ref<Renderer>(&floor)};
    cycler.regularPalettes = {
        {{Color::red, Color::red}, Color::red},
        {{Color::green, Color::green}, Color::green},
        {{Color::blue, Color::white}, Color::white},
    };

    // With three palettes, -1 wraps to index 2: blue for the sprite, white for the floor and the
    // background.
    cycler.CycleRegular(-1);  // from the end: the third
    // The colours are checked before the step, so k = 0 shows that starting a blend does not jump.
    // The fourth step then completes it.
    for (float k : {0.0f, 0.25f, 0.5f, 0.75f}) {
        ExpectColorNear(sprite.color(), Color(0, 0, k, 1));
        ExpectColorNear(floor.material()->color(), Color(k, k, k, 1));
        ExpectColorNear(camera.backgroundColor(), Color(k, k, k, 1));
        rt.Step();
    }
    ExpectColorNear(sprite.color(), Color::blue);
    ExpectColorNear(floor.material()->color(), Color::white);
    EXPECT_FALSE(cycler.IsBlending());

    // 4 modulo 3 is 1, the green palette.
    cycler.CycleRegular(4);  // wraps to the second
    // One step more than the four a blend takes.
    rt.Steps(5);
    ExpectColorNear(sprite.color(), Color::green);

    cycler.bossPalette = {{Color::magenta}, Color::black};
    cycler.includeCamera = false;
    cycler.CycleBoss();
    rt.Steps(5);
    ExpectColorNear(sprite.color(), Color::magenta);
    // The palette has no colour for the floor, which gets white; the camera is left out.
    ExpectColorNear(floor.material()->color(), Color::white);
    // Still the green that the previous palette gave it, not the black of the boss palette.
    ExpectColorNear(camera.backgroundColor(), Color::green);
}

TEST_F(PaletteCyclerTest, SkipsRenderersThatAreGoneAndDoesNothingWithoutPalettes) {
    SpriteRenderer& sprite = Make("Sky").AddComponent<SpriteRenderer>();
    MeshRenderer& doomed = Cube("Doomed", Color::black);
    auto& cycler = Make("Palettes").AddComponent<PaletteCycler>();
    // The renderer to be destroyed comes first, so the sprite owns the second colour. It must
    // still get cyan afterwards: a missing renderer keeps its place in the list, and the colours
    // do not shift.
    cycler.affectedRenderers = {Ref<Renderer>(&doomed), Ref<Renderer>(&sprite)};
    cycler.CycleRegular(0);
    EXPECT_FALSE(cycler.IsBlending());

    Object::DestroyImmediate(doomed.gameObject());
    cycler.cycleLerpTime = 0.5f;
    cycler.regularPalettes = {{{Color::red, Color::cyan}, Color::black}};
    // With a single palette, index 7 wraps to 0.
    cycler.CycleRegular(7);
    rt.Steps(3);
    ExpectColorNear(sprite.color(), Color::cyan);
}

TEST(MaterialColorHelper, WritesTheSharedMaterialOrOneCopyOfIt) {
    auto shared = Material::Create("Standard");
    MaterialColorHelper helper;
    helper.material = shared;
    helper.SetColor("_Color", Color::red);
    // By default the helper writes straight into the material it was given.
    EXPECT_EQ(helper.Written(), shared);
    ExpectColorNear(shared->color(), Color::red);

    MaterialColorHelper own;
    own.isShared = false;
    own.material = shared;
    const std::vector<std::string> names = {"_Color", "_EmissionColor"};
    own.SetColor(names, Color::blue);
    // Written by property id after two writes by name. All three colours are then found on one
    // material, so the copy is made once and reused.
    own.SetColor(Shader::PropertyToID("_TintColor"), Color::green);
    ASSERT_NE(own.Written(), nullptr);
    EXPECT_NE(own.Written(), shared);
    ExpectColorNear(own.Written()->color(), Color::blue);
    ExpectColorNear(own.Written()->GetColor("_EmissionColor"), Color::blue);
    ExpectColorNear(own.Written()->GetColor("_TintColor"), Color::green);
    // Still the red from the first helper; the blue went to the copy.
    ExpectColorNear(shared->color(), Color::red);

    auto instance = Material::Create("Standard");
    // Hands over a material to be written directly: isShared turns false, yet the yellow lands on
    // the instance itself and not on a copy of it.
    helper.SetSharedMaterial(instance);
    helper.SetColor("_Color", Color::yellow);
    EXPECT_FALSE(helper.isShared);
    ExpectColorNear(instance->color(), Color::yellow);
    ExpectColorNear(shared->color(), Color::red);
}

using ColorEventsTest = EffectsScene;

TEST_F(ColorEventsTest, SetMaterialColorsForwardsAndSetColorPicksByState) {
    GameObject& go = Make("Toggle");
    auto& colors = go.AddComponent<SetMaterialColors>();
    auto shared = Material::Create("Standard");
    colors.setColors.material = shared;
    colors.SetColor("_Color", Color::cyan);
    ExpectColorNear(shared->color(), Color::cyan);

    auto& setColor = go.AddComponent<Quillmere::SetColor>();
    setColor.colorActive = Color::green;
    setColor.colorInactive = Color::gray;
    std::vector<Color> seen;
    setColor.onSetColor.AddListener([&](Color c) { seen.push_back(c); });
    setColor.SetActive();
    setColor.SetInactive();
    // The overload with a flag must choose the same colour as the call without one.
    setColor.SetActive(true);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], Color::green);
    EXPECT_EQ(seen[1], Color::gray);
    EXPECT_EQ(seen[2], Color::green);
}

}  // namespace

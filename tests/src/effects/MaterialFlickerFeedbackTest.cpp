/*
 * Tests a feedback that swaps the materials of its target renderers for a flash material and gives
 * the originals back some steps later. The fixture makes two cubes, one with a shared material and
 * one with its own instance, and a player holding the feedback. PlayFeedbacks swaps at once,
 * within the call, and rt.Step() runs the count down. The tests compare material pointers, so an
 * equal-looking copy would not pass for the original.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/feedback/FeedbackPlayer.h"
#include "src/effects/MaterialFlickerFeedback.h"
#include "tests/src/effects/EffectsScene.h"

using namespace engine;
using namespace Quillmere;
using quill::test::EffectsScene;

namespace {

// The members initialise in the order they are declared, and later ones use earlier ones: the
// originals are read from the cubes, and the feedback is added to the player. Keep that order.
struct Flicker : EffectsScene {
    MeshRenderer& body = Cube("Body", Color::gray);
    MeshRenderer& shield = Cube("Shield", Color::blue);
    std::shared_ptr<Material> shared = body.sharedMaterial();
    // The shield has its own instance, as a colour animation would have given it.
    std::shared_ptr<Material> ownShield = shield.material();
    std::shared_ptr<Material> white = Material::Create("Unlit/Color");
    FeedbackPlayer& player = Make("Hit").AddComponent<FeedbackPlayer>();
    MaterialFlickerFeedback& flicker = player.AddFeedback<MaterialFlickerFeedback>();

    Flicker() {
        flicker.targetRenderers = {Ref<Renderer>(&body), Ref<Renderer>(&shield)};
        flicker.flickerMaterial = white;
    }

    // True only while both renderers show the flash. False does not prove that both are restored,
    // so the tests also compare each renderer with its original.
    bool Flickering() const {
        return body.sharedMaterial() == white && shield.sharedMaterial() == white;
    }
};

TEST_F(Flicker, RenderersGetTheirOwnMaterialsBackOnTheThirdStepAfterThePlay) {
    player.PlayFeedbacks();
    EXPECT_TRUE(Flickering());
    rt.Step();
    EXPECT_TRUE(Flickering());
    rt.Step();
    EXPECT_TRUE(Flickering());
    rt.Step();
    EXPECT_FALSE(flicker.IsFlickering());
    EXPECT_EQ(body.sharedMaterial(), shared);
    EXPECT_EQ(shield.sharedMaterial(), ownShield);
    // Given back as they were had: the instance is still the shield's own, the shared one is not
    // copied over.
    EXPECT_EQ(shield.material(), ownShield);
    EXPECT_TRUE(shield.hasOwnMaterial());
    EXPECT_FALSE(body.hasOwnMaterial());
}

TEST_F(Flicker, PlayingAgainWhileItFlickersOnlyRestartsTheCount) {
    player.PlayFeedbacks();
    rt.Steps(2);
    // Two steps are used up, so without a restart the next would end the flash; it lasts until the
    // fifth in all. The second play must not record the white now showing as the original, or
    // white would be what it gives back.
    player.PlayFeedbacks();
    rt.Steps(2);
    EXPECT_TRUE(Flickering());
    rt.Step();
    EXPECT_EQ(body.sharedMaterial(), shared);
    EXPECT_EQ(shield.sharedMaterial(), ownShield);

    // Even a duration of 0 shows the flash until the next step ends it.
    flicker.duration = 0;
    player.PlayFeedbacks();
    rt.Step();
    EXPECT_EQ(body.sharedMaterial(), shared);
}

TEST_F(Flicker, StoppingRevertsAndTargetsThatAreGoneAreSkipped) {
    player.PlayFeedbacks();
    // The shield goes while it is flashing, so its entry in the target list outlives it. Both the
    // revert and the later play have to pass over it and still treat the body.
    Object::DestroyImmediate(shield.gameObject());
    player.SetEnabled(false);
    EXPECT_EQ(body.sharedMaterial(), shared);
    EXPECT_FALSE(flicker.IsFlickering());

    player.SetEnabled(true);
    player.PlayFeedbacks();
    EXPECT_EQ(body.sharedMaterial(), white);
    rt.Steps(3);
    EXPECT_EQ(body.sharedMaterial(), shared);
}

TEST_F(Flicker, ASecondFlickerOfTheSameFlashLeavesTheRendererToTheFirst) {
    // A kill's flash starting while a hit's still shows.
    FeedbackPlayer& death = Make("Death").AddComponent<FeedbackPlayer>();
    MaterialFlickerFeedback& again = death.AddFeedback<MaterialFlickerFeedback>();
    again.targetRenderers = flicker.targetRenderers;
    again.flickerMaterial = white;
    again.duration = 4;
    player.PlayFeedbacks();
    rt.Step();
    death.PlayFeedbacks();
    // Enough steps for the first flash to end and give the originals back. Had the second taken
    // white as the original, it could leave both renderers white.
    rt.Steps(6);
    EXPECT_FALSE(again.IsFlickering());
    EXPECT_EQ(body.sharedMaterial(), shared);
    EXPECT_EQ(shield.sharedMaterial(), ownShield);
}

}  // namespace

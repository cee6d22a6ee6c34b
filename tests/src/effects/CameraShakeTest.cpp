/*
 * Runs the camera shake frame by frame on a camera parented to a rig, and checks its offset
 * against the camera's resting local position. Shakes are started directly, through an array that
 * picks them by index, and under a rig that can forbid them. However a shake ends, the camera must
 * return to rest, unless something else has moved it meanwhile.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/CameraRig.h"
#include "engine/core/Debug.h"
#include "engine/math/Random.h"
#include "src/effects/CameraShake.h"
#include "src/effects/CameraShakeArray.h"
#include "tests/src/effects/EffectsScene.h"

using namespace engine;
using namespace Quillmere;

namespace {

// At the game's 60 frames a second: a shake has many wobbles to look at.
struct Shake : ::testing::Test {
    // Members are built in the order declared, and the later initialisers use the earlier ones:
    // the camera needs the rig as its parent, and the shake needs the camera.
    Runtime rt;
    GameObject& rig = GameObject::Create("Rig");
    GameObject& cameraObject = GameObject::Create("Camera", &rig.transform());
    CameraShake& shake = cameraObject.AddComponent<CameraShake>();

    Shake() {
        // A fixed seed repeats the same wobble, so the check that the largest offset passes 0.1
        // does not depend on luck.
        Random::InitState(5);
        cameraObject.transform().SetLocalPosition({0, 1, -4});
    }
};

TEST_F(Shake, StaysWithinItsFadingAmountAndLeavesTheCameraWhereItRests) {
    CameraShake::ShakeData slam;
    slam.shakeAmount = 0.5f;
    slam.shakeDuration = 0.5f;
    slam.wobbleX = 1.0f;
    slam.wobbleY = 0.25f;
    const Vector3 rest = cameraObject.transform().localPosition();
    shake.Shake(slam);
    float largest = 0.0f;
    int frames = 0;
    while (shake.isShaking()) {
        rt.Step();
        ++frames;
        const Vector3 offset = cameraObject.transform().localPosition() - rest;
        // Half a second at 60 frames a second is 30 frames. At frame 15 the fade is 0.5, so x may
        // be off by at most 0.5 * 0.5 = 0.25.
        const float fade = 1.0f - static_cast<float>(frames) / 30.0f;
        EXPECT_EQ(offset.z, 0.0f);
        EXPECT_LE(std::abs(offset.x), slam.shakeAmount * std::max(0.0f, fade) + 1e-4f) << frames;
        // A looser bound than for x: 0.25 * 0.5 = 0.125 for the whole shake, without the fade.
        EXPECT_LE(std::abs(offset.y), 0.25f * slam.shakeAmount + 1e-4f) << frames;
        largest = std::max(largest, offset.magnitude());
        // The rig moves meanwhile: the shake rides on it, never against it.
        rig.transform().SetPosition({0.1f * static_cast<float>(frames), 0, 0});
        // Ends the test if the shake never stops, which would otherwise loop forever.
        ASSERT_LT(frames, 100);
    }
    EXPECT_EQ(frames, 30);
    EXPECT_GT(largest, 0.1f);
    // Compared exactly: the resting position must come back without rounding drift left by the
    // offsets.
    EXPECT_EQ(cameraObject.transform().localPosition(), rest);
}

TEST_F(Shake, ARoughShakeJumpsAndAnotherShakeReplacesTheFirst) {
    CameraShake::ShakeData light;
    light.shakeAmount = 0.1f;
    light.shakeDuration = 2.0f;
    light.smooth = false;
    shake.Shake(light);
    rt.Steps(5);
    EXPECT_GT(shake.offset().magnitude(), 0.0f);

    CameraShake::ShakeData none = light;
    // A shake of no length still replaces the running two-second one, so it ends at once and the
    // camera is back at rest without another step.
    none.shakeDuration = 0.0f;
    shake.Shake(none);
    EXPECT_FALSE(shake.isShaking());
    EXPECT_EQ(cameraObject.transform().localPosition(), Vector3(0, 1, -4));

    // Moved by someone else mid-shake, the camera stays where it was put.
    shake.Shake(light);
    rt.Steps(3);
    cameraObject.transform().SetLocalPosition({5, 5, 5});
    shake.StopShake();
    EXPECT_EQ(cameraObject.transform().localPosition(), Vector3(5, 5, 5));
}

TEST_F(Shake, TheArrayPicksAShakeByIndexAndRefusesOthers) {
    auto& set = rig.AddComponent<CameraShakeArray>();
    set.cameraShake = &shake;
    CameraShake::ShakeData hit, death;
    hit.name = "hit";
    hit.shakeDuration = 0.1f;
    death.name = "death";
    death.shakeDuration = 1.0f;
    set.array = {hit, death};
    set.Shake(1);
    // Past the 0.1 seconds of "hit" but within the 1 second of "death", so still shaking shows
    // that index 1 was picked. The next 0.6 seconds pass the end of "death".
    rt.StepSeconds(0.5);
    EXPECT_TRUE(shake.isShaking());
    rt.StepSeconds(0.6);
    EXPECT_FALSE(shake.isShaking());

    LogCapture log;
    set.Shake(2);
    // A negative index must be refused too, not just one past the end.
    set.Shake(-1);
    EXPECT_FALSE(shake.isShaking());
    EXPECT_TRUE(log.Contains("No shake at index 2 of 2"));
}

TEST(ShakeSwitch, TheRigAboveHoldsThePlayersSwitchForCameraShake) {
    Runtime rt;
    GameObject& top = GameObject::Create("Rig");
    auto& rig = top.AddComponent<CameraRig>();
    GameObject& cam = GameObject::Create("Camera", &top.transform());
    auto& shake = cam.AddComponent<CameraShake>();
    CameraShake::ShakeData slam;
    slam.shakeAmount = 0.5f;
    slam.shakeDuration = 1.0f;

    rig.SetShakesAllowed(false);
    // Asked for while the switch is off, the shake must not start and the camera must not move.
    shake.Shake(slam);
    rt.Steps(3);
    EXPECT_FALSE(shake.isShaking());
    EXPECT_EQ(cam.transform().localPosition(), Vector3::zero);

    rig.SetShakesAllowed(true);
    shake.Shake(slam);
    rt.Steps(3);
    EXPECT_GT(cam.transform().localPosition().magnitude(), 0.0f);
    // Switched off mid-shake: the shot is steady from the next step on.
    rig.SetShakesAllowed(false);
    rt.Step();
    EXPECT_FALSE(shake.isShaking());
    EXPECT_EQ(cam.transform().localPosition(), Vector3::zero);
}

}  // namespace

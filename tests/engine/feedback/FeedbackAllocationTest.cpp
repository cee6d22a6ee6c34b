// Counts every allocation of the test program, to show that playing feedbacks, mixing their
// sounds and framing and shaking the camera allocate nothing once the scene is set up.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/CameraRig.h"
#include "engine/camera/CameraTargetGroup.h"
#include "engine/feedback/CameraShakeFeedback.h"
#include "engine/feedback/HitStopFeedback.h"
#include "engine/feedback/ParticlesFeedback.h"
#include "engine/feedback/ScalePunchFeedback.h"
#include "engine/feedback/SoundFeedback.h"
#include "engine/particles/ParticleSystem.h"
#include "tests/engine/feedback/FeedbackFixture.h"

#include "bench/AllocationCounter.h"

namespace {
using bench::allocations;
}

namespace {

using namespace engine;
using FeedbackAllocation = quill::test::FeedbackFixture;

// Setting up and the first play may allocate, so counting starts after both. The counter covers
// the whole program, which means that nothing between its two reads may allocate, not even the
// test's own code.
TEST_F(FeedbackAllocation, PlayingAndSteppingABundleAllocatesNothing) {
    CameraTargetGroup& group = GameObject::Create("group").AddComponent<CameraTargetGroup>();
    for (int i = 0; i < 8; ++i) {
        GameObject& enemy = GameObject::Create("enemy");
        enemy.transform().SetPosition({static_cast<float>(i), 0.0f, 2.0f});
        group.AddMember(&enemy.transform(), 1.0f, 1.0f);
    }
    CameraRig& rig = GameObject::Create("camera").AddComponent<CameraRig>();
    rig.targetGroup = &group;

    ParticleSystem& ps = GameObject::Create("sparks").AddComponent<ParticleSystem>();
    // 200 particles a second for 0.2 s is about 40 in a play, so the cap leaves ample room for
    // overlapping plays.
    ps.main().maxParticles = 200;
    ps.main().duration = 0.2f;
    ps.main().loop = false;
    ps.emission().rateOverTime = 200.0f;

    FeedbackPlayer& player = MakePlayer();
    player.AddFeedback<ScalePunchFeedback>();
    player.AddFeedback<HitStopFeedback>();
    player.AddFeedback<CameraShakeFeedback>().delay = 0.05f;
    player.AddFeedback<ParticlesFeedback>().system = &ps;
    SoundFeedback& sound = player.AddFeedback<SoundFeedback>();
    sound.clip = AudioClip::Tone(660.0f, 0.2f);
    AudioSource& music = GameObject::Create("music").AddComponent<AudioSource>();
    music.clip = AudioClip::Tone(110.0f, 1.0f);
    // The rounds last 5 * 32 / 64 = 2.5 s, longer than this 1 s clip, so it has to loop to be
    // mixed the whole time.
    music.loop = true;
    music.Play();

    player.PlayFeedbacks();  // warms up: the sound's source is made on first play
    // 40 frames are 0.625 s, enough for the shake with its delay of 0.05 s to start as well, so
    // that its first run is not counted either.
    rt.Steps(40);

    const long before = allocations.load();
    // Each round changes the intensity and the music's volume, so the paths that react to new
    // values are measured too. The second play comes after 12 frames, or 0.1875 s, which is less
    // than the 0.2 s of the tone and of the particle system, so plays overlap.
    for (int round = 0; round < 5; ++round) {
        player.PlayFeedbacks(1.0f + 0.1f * static_cast<float>(round));
        music.volume = 0.5f + 0.1f * static_cast<float>(round);
        rt.Steps(12);
        player.PlayFeedbacks();
        rt.Steps(20);
    }
    EXPECT_EQ(allocations.load() - before, 0);
    // Shows that the music was still playing at the end and the count was not zero merely because
    // it had stopped.
    EXPECT_TRUE(music.isPlaying());
}

}  // namespace

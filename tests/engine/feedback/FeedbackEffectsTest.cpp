// The built-in effects against the real modules they drive: transforms, the time scale, particle
// systems, audio sources and camera rigs.

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/CameraRig.h"
#include "engine/core/Debug.h"
#include "engine/feedback/CameraShakeFeedback.h"
#include "engine/feedback/HapticsFeedback.h"
#include "engine/feedback/HitStopClock.h"
#include "engine/feedback/HitStopFeedback.h"
#include "engine/feedback/ParticlesFeedback.h"
#include "engine/feedback/ScalePunchFeedback.h"
#include "engine/feedback/SoundFeedback.h"
#include "engine/particles/ParticleSystem.h"
#include "tests/engine/feedback/FeedbackFixture.h"

namespace {

using namespace engine;
using FeedbackEffects = quill::test::FeedbackFixture;

TEST_F(FeedbackEffects, AScalePunchSwellsAndEndsExactlyOnTheOriginalScale) {
    FeedbackPlayer& player = MakePlayer();
    // Three different, uneven factors, so that a scale recomputed with rounding or mixed up
    // between axes would fail the exact comparisons below.
    player.transform().SetLocalScale({0.7f, 1.3f, 2.1f});
    const Vector3 original = player.transform().localScale();
    ScalePunchFeedback& punch = player.AddFeedback<ScalePunchFeedback>();
    punch.duration = 0.25f;
    player.PlayFeedbacks();
    rt.Steps(3);
    EXPECT_GT(player.transform().localScale().x, original.x + 0.05f);
    // This play starts while the scale is still swollen. Had the effect taken that scale as its
    // starting point, the object would stay larger after the last punch.
    player.PlayFeedbacks();  // a punch on a swollen scale
    rt.Steps(8);
    player.PlayFeedbacks(2.0f);
    // At 1/64 s a frame, 0.25 s is 16 frames, just enough for the last of the three plays to end.
    rt.Steps(16);
    EXPECT_FALSE(punch.IsPlaying());
    EXPECT_EQ(player.transform().localScale().x, original.x);
    EXPECT_EQ(player.transform().localScale().y, original.y);
    EXPECT_EQ(player.transform().localScale().z, original.z);

    // Stopped half-way, and on another object.
    GameObject& other = GameObject::Create("other");
    punch.target = &other.transform();
    player.PlayFeedbacks();
    rt.Steps(4);
    EXPECT_NE(other.transform().localScale(), Vector3::one);
    // Stopping at frame 4 of 16 gives the scale back at once, without another step.
    player.StopFeedbacks();
    EXPECT_EQ(other.transform().localScale().x, 1.0f);
    EXPECT_EQ(player.transform().localScale().x, original.x);

    player.PlayFeedbacks();
    Object::DestroyImmediate(other);
    rt.Steps(20);  // its target gone, the punch just runs out
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(FeedbackEffects, AHitStopHoldsTheTimeScaleForItsRealTimeAndGivesItBack) {
    // A value other than 1, so that going back to a fixed 1 would not pass.
    Time::SetTimeScale(0.8f);
    FeedbackPlayer& player = MakePlayer();
    HitStopFeedback& stop = player.AddFeedback<HitStopFeedback>();
    stop.duration = 0.125f;
    stop.timeScale = 0.05f;
    player.PlayFeedbacks();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.05f);
    EXPECT_FLOAT_EQ(HitStopClock::Get().timeScaleAfterHold(), 0.8f)
        << "what a pause beginning now comes back to";
    // The stop is timed in real seconds: 0.125 · 64 = 8 frames. On scaled time those 8 frames
    // would count as only 0.00625 s and the stop would last twenty times as long.
    rt.Steps(7);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.05f);
    rt.Step();  // 8 real frames of 1/64 s
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.8f);

    player.PlayFeedbacks();
    rt.Steps(2);
    player.StopFeedbacks();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.8f);
    player.PlayFeedbacks();
    // Deactivating the player has to release the hold as well, or the game would stay slowed with
    // nothing left to end it.
    player.gameObject().SetActive(false);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.8f);
}

TEST_F(FeedbackEffects, OverlappingHitStopsRestoreOnlyWhenTheLastEndsAndNeverUndoAPause) {
    FeedbackPlayer& a = MakePlayer("a");
    FeedbackPlayer& b = MakePlayer("b");
    HitStopFeedback& first = a.AddFeedback<HitStopFeedback>();
    first.duration = 0.125f;
    first.timeScale = 0.1f;
    HitStopFeedback& second = b.AddFeedback<HitStopFeedback>();
    second.duration = 0.125f;
    second.timeScale = 0.2f;
    // Counted from here, `first` covers frames 0 to 8 and `second` 4 to 12.
    a.PlayFeedbacks();
    rt.Steps(4);
    b.PlayFeedbacks();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);  // the deeper stop holds
    rt.Steps(4);
    EXPECT_FALSE(first.IsPlaying());
    // The hold does not rise to the 0.2 of the remaining stop; it stays at the deepest value until
    // none is left.
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
    rt.Steps(4);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(HitStopClock::Get().activeCount(), 0);

    a.PlayFeedbacks();
    // A scale set from outside during the stop takes precedence, so the end of the stop leaves it
    // alone instead of restoring 1.
    Time::SetTimeScale(0.0f);  // the game pauses during the stop
    rt.Steps(10);
    EXPECT_FALSE(first.IsPlaying());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    b.PlayFeedbacks();  // and a stop played while paused does not unpause it
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    rt.Steps(10);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(FeedbackEffects, AParticlesEffectPlaysStopsOrEmitsItsSystem) {
    ParticleSystem& ps = GameObject::Create("fx").AddComponent<ParticleSystem>();
    // Stopped and emptied first, so that the emitting and the particles seen below come from the
    // effect; with a rate of 0 the system adds none over time.
    ps.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    ps.main().startLifetime = 10.0f;
    ps.emission().rateOverTime = 0.0f;
    FeedbackPlayer& player = MakePlayer();
    ParticlesFeedback& effect = player.AddFeedback<ParticlesFeedback>();
    effect.system = &ps;
    effect.duration = 1.0f;
    player.PlayFeedbacks();
    EXPECT_TRUE(ps.isEmitting());
    player.StopFeedbacks();
    EXPECT_FALSE(ps.isEmitting());

    effect.emitCount = 6;
    // The count is scaled by the intensity: 6 · 0.5 = 3. With a count set, the particles are
    // emitted directly and the system is not started.
    player.PlayFeedbacks(0.5f);
    EXPECT_EQ(ps.particleCount(), 3);
    EXPECT_FALSE(ps.isEmitting());
}

TEST_F(FeedbackEffects, ASoundEffectPlaysThroughASourceItMakesWhenNoneIsGiven) {
    FeedbackPlayer& player = MakePlayer();
    SoundFeedback& sound = player.AddFeedback<SoundFeedback>();
    sound.clip = AudioClip::Tone(440.0f, 0.5f);
    sound.volume = 0.5f;
    player.PlayFeedbacks();
    AudioSource* source = player.GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isPlaying());
    rt.Steps(8);
    // Eight frames are 0.125 s, so the first 0.5 s tone is still sounding: two voices on the one
    // source made by the first play.
    player.PlayFeedbacks();  // one-shots overlap
    EXPECT_EQ(player.gameObject().GetComponents<AudioSource>().size(), 1u);
    EXPECT_EQ(AudioSystem::Get().mixer().activeVoiceCount(), 2);

    GameObject& speaker = GameObject::Create("speaker");
    AudioSource& given = speaker.AddComponent<AudioSource>();
    given.playOnAwake = false;
    SoundFeedback& music = player.AddFeedback<SoundFeedback>();
    music.clip = AudioClip::Tone(220.0f, 5.0f);
    music.source = &given;
    music.oneShot = false;
    music.duration = 10.0f;
    // Played on its own rather than through the player, so the tone of `sound` does not start
    // again.
    music.Play(0.5f);
    EXPECT_TRUE(given.isPlaying());
    EXPECT_EQ(given.clip, music.clip);
    EXPECT_FLOAT_EQ(given.volume, 0.5f);
    music.Stop();
    EXPECT_FALSE(given.isPlaying());
}

TEST_F(FeedbackEffects, ACameraShakeGoesToTheGivenRigOrElseTheMainOne) {
    // Created first, this rig is the main one that a shake without a rig goes to.
    CameraRig& mainRig = GameObject::Create("main camera").AddComponent<CameraRig>();
    CameraRig& other = GameObject::Create("other camera").AddComponent<CameraRig>();
    FeedbackPlayer& player = MakePlayer();
    CameraShakeFeedback& shake = player.AddFeedback<CameraShakeFeedback>();
    shake.duration = 0.25f;
    player.PlayFeedbacks();
    EXPECT_TRUE(mainRig.isShaking());
    EXPECT_FALSE(other.isShaking());
    // 0.25 s is 16 frames; the 17th is past the end of the shake.
    rt.Steps(17);
    EXPECT_FALSE(mainRig.isShaking());
    EXPECT_EQ(mainRig.transform().position(), Vector3::zero);

    shake.rig = &other;
    player.PlayFeedbacks();
    EXPECT_TRUE(other.isShaking());
    player.StopFeedbacks();
    EXPECT_FALSE(other.isShaking());
}

TEST_F(FeedbackEffects, HapticsReachAnInstalledHandlerAndOtherwiseStaySilent) {
    FeedbackPlayer& player = MakePlayer();
    HapticsFeedback& buzz = player.AddFeedback<HapticsFeedback>();
    buzz.type = HapticType::Heavy;
    {
        LogCapture log;
        player.PlayFeedbacks();
        EXPECT_TRUE(log.entries().empty());
    }
    HapticType got = HapticType::Selection;
    float strength = 0.0f;
    HapticsFeedback::SetHandler([&](HapticType type, float intensity) {
        got = type;
        strength = intensity;
    });
    player.PlayFeedbacks(0.25f);
    EXPECT_EQ(got, HapticType::Heavy);
    EXPECT_FLOAT_EQ(strength, 0.25f);

    // Switched off by the player, a play reaches the handler no more, until switched on again.
    int plays = 0;
    HapticsFeedback::SetHandler([&](HapticType, float) { ++plays; });
    HapticsFeedback::SetEnabled(false);
    player.PlayFeedbacks();
    EXPECT_EQ(plays, 0);
    HapticsFeedback::SetEnabled(true);
    player.PlayFeedbacks();
    // The handler captures a local by reference and is not tied to the player, so it has to be
    // removed before that local goes out of scope.
    HapticsFeedback::SetHandler(nullptr);
    EXPECT_EQ(plays, 1);
}

}  // namespace

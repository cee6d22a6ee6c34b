// The mixer rendered offline: exact samples for volume and rate, ends, loops, overlapping voices
// and the clip at full scale.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace {

using namespace engine;

// Each value tells its own index, so a rendered sample shows from which place in the clip it was
// read.
std::shared_ptr<AudioClip> Ramp(int n) {
    std::vector<float> s(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        s[static_cast<std::size_t>(i)] = 0.01f * static_cast<float>(i);
    return AudioClip::Create("ramp", std::move(s));
}

std::shared_ptr<AudioClip> Constant(float value, int n) {
    return AudioClip::Create("dc", std::vector<float>(static_cast<std::size_t>(n), value));
}

std::vector<float> Render(AudioMixer& mixer, int n) {
    // Filled with a value no mix can produce, so a sample that Render failed to write would show.
    // Silence too has to be written as zeros.
    std::vector<float> out(static_cast<std::size_t>(n), 99.0f);
    mixer.Render(out);
    return out;
}

// The function gives the sample before volume, and the test multiplies the volume in. The lambdas
// below capture nothing, so they convert to a plain function pointer.
struct RateCase {
    float volume;
    float pitch;
    // Expected output sample i for the ramp d[k] = 0.01 k.
    float (*expected)(int i);
};

class MixerRate : public ::testing::TestWithParam<RateCase> {};

TEST_P(MixerRate, RendersTheClipScaledByVolumeAndResampledByPitch) {
    const RateCase c = GetParam();
    AudioMixer mixer;
    AudioMixer::VoiceSettings s;
    s.volume = c.volume;
    s.pitch = c.pitch;
    // The mixer gets the owner as an address to tell voices apart; the test object serves as one.
    ASSERT_TRUE(mixer.Play(Ramp(64), s, this).valid());
    // At pitch 2 the last of the 24 outputs reads place 46 of 64, so no case runs into the end of
    // the clip.
    const std::vector<float> out = Render(mixer, 24);
    for (int i = 0; i < 24; ++i)
        EXPECT_NEAR(out[static_cast<std::size_t>(i)], c.volume * c.expected(i), 1e-6f) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MixerRate,
    ::testing::Values(RateCase{1.0f, 1.0f, [](int i) { return 0.01f * static_cast<float>(i); }},
                      RateCase{0.5f, 1.0f, [](int i) { return 0.01f * static_cast<float>(i); }},
                      // Twice the rate skips every other sample.
                      RateCase{1.0f, 2.0f, [](int i) { return 0.02f * static_cast<float>(i); }},
                      // Half the rate lands between samples every other output: interpolated.
                      RateCase{0.25f, 0.5f, [](int i) { return 0.005f * static_cast<float>(i); }}));

TEST(Mixer, AVoiceEndsAfterItsLengthOverItsPitchAndThenIsSilent) {
    struct Case {
        float pitch;
        int samplesToEnd;
    };
    // The count is 100 / pitch, rounded up. At 1.5 output 66 still reads place 99, while output 67
    // would need 100.5, so the voice lasts 67 samples.
    for (const Case c : {Case{1.0f, 100}, Case{2.0f, 50}, Case{0.5f, 200}, Case{1.5f, 67}}) {
        AudioMixer mixer;
        AudioMixer::VoiceSettings s;
        s.pitch = c.pitch;
        const auto id = mixer.Play(Constant(0.5f, 100), s, this);
        // Stops one sample short, so the two checks pin the end to the exact sample.
        mixer.Advance(c.samplesToEnd - 1);
        EXPECT_TRUE(mixer.IsPlaying(id)) << c.pitch;
        mixer.Advance(1);
        EXPECT_FALSE(mixer.IsPlaying(id)) << c.pitch;
        EXPECT_EQ(Render(mixer, 8), std::vector<float>(8, 0.0f));
    }
    // Rendering ends a voice at the same sample as advancing does.
    AudioMixer mixer;
    const auto id = mixer.Play(Constant(0.5f, 10), {}, this);
    const std::vector<float> out = Render(mixer, 12);
    EXPECT_FLOAT_EQ(out[9], 0.5f);
    EXPECT_FLOAT_EQ(out[10], 0.0f);
    EXPECT_FALSE(mixer.IsPlaying(id));
}

TEST(Mixer, ALoopWrapsToItsStartAndNeverEnds) {
    AudioMixer mixer;
    AudioMixer::VoiceSettings s;
    s.loop = true;
    const auto id = mixer.Play(Ramp(4), s, this);
    const std::vector<float> out = Render(mixer, 10);
    const std::vector<float> expected{0.0f,  0.01f, 0.02f, 0.03f, 0.0f,
                                      0.01f, 0.02f, 0.03f, 0.0f,  0.01f};
    for (std::size_t i = 0; i < out.size(); ++i)
        EXPECT_FLOAT_EQ(out[i], expected[i]) << i;
    // Ten minutes of samples in a single call: the place must be folded back into the clip however
    // many times the loop went round.
    mixer.Advance(44100 * 600);
    EXPECT_TRUE(mixer.IsPlaying(id));
    EXPECT_LT(mixer.Position(id), 4.0);
}

TEST(Mixer, OverlappingVoicesSumAndTheSumIsClippedToFullScale) {
    AudioMixer mixer;
    mixer.Play(Constant(0.3f, 8), {}, this, true);
    // The last argument scales this voice on top of its settings. The voice lasts 4 samples, so
    // out[0] holds both and out[5] only the first.
    mixer.Play(Constant(0.2f, 4), {}, this, true, 0.5f);  // scaled to 0.1
    std::vector<float> out = Render(mixer, 8);
    EXPECT_FLOAT_EQ(out[0], 0.4f);
    EXPECT_FLOAT_EQ(out[5], 0.3f);

    // Clipping has to wait for the full sum: 0.7 + 0.7 - 0.9 - 0.9 is -0.4, whereas a running sum
    // clipped at 1 would end at -0.8. Once the short voices are over, -1.8 is clipped to -1.
    AudioMixer loud;
    loud.Play(Constant(0.7f, 4), {}, this, true);
    loud.Play(Constant(0.7f, 4), {}, this, true);
    loud.Play(Constant(-0.9f, 8), {}, this, true);
    loud.Play(Constant(-0.9f, 8), {}, this, true);
    out = Render(loud, 6);
    EXPECT_FLOAT_EQ(out[0], -0.4f);
    EXPECT_FLOAT_EQ(out[5], -1.0f);

    // The upper limit: 1.4 becomes 1.
    AudioMixer high;
    high.Play(Constant(0.7f, 4), {}, this, true);
    high.Play(Constant(0.7f, 4), {}, this, true);
    EXPECT_FLOAT_EQ(Render(high, 1)[0], 1.0f);
}

TEST(Mixer, MasterVolumeScalesTheSumAndListenerPauseHoldsAllButExemptVoices) {
    AudioMixer mixer;
    mixer.SetMasterVolume(0.5f);
    const auto held = mixer.Play(Ramp(64), {}, this);
    AudioMixer::VoiceSettings exempt;
    exempt.ignoreListenerPause = true;
    // Only the address matters, as an owner different from the test object.
    const int other = 0;
    const auto menu = mixer.Play(Constant(0.2f, 64), exempt, &other);
    EXPECT_FLOAT_EQ(Render(mixer, 4)[3], 0.5f * (0.03f + 0.2f));

    mixer.SetListenerPaused(true);
    // The exempt voice alone is heard: 0.2 at half the master volume.
    EXPECT_FLOAT_EQ(Render(mixer, 4)[0], 0.1f);
    mixer.Advance(10);
    // The held voice stays where the first 4 samples left it, while the exempt one has gone on by
    // 4 + 4 + 10.
    EXPECT_DOUBLE_EQ(mixer.Position(held), 4.0);
    EXPECT_DOUBLE_EQ(mixer.Position(menu), 18.0);
    EXPECT_TRUE(mixer.IsPlaying(held));

    mixer.SetListenerPaused(false);
    // Suspending is stronger than the listener's pause: it silences and holds the exempt voice as
    // well.
    mixer.SetSuspended(true);
    mixer.Advance(10);
    EXPECT_EQ(Render(mixer, 2), std::vector<float>(2, 0.0f));
    EXPECT_DOUBLE_EQ(mixer.Position(menu), 18.0);
    mixer.SetSuspended(false);
    // The ramp goes on at place 4, the very sample it was held at.
    EXPECT_FLOAT_EQ(Render(mixer, 1)[0], 0.5f * (0.04f + 0.2f));
}

TEST(Mixer, AFullPoolReplacesTheOldestOneShotButNeverAnOwnedVoice) {
    AudioMixer mixer;
    const auto clip = Constant(0.01f, 1000);
    std::vector<AudioMixer::VoiceId> shots;
    for (int i = 0; i < AudioMixer::kVoiceCount; ++i)
        shots.push_back(mixer.Play(clip, {}, this, true));
    // Moves the whole pool to place 1, so that place 0 below can only belong to a voice started
    // afresh.
    mixer.Advance(1);
    const auto newest = mixer.Play(clip, {}, this, true);
    ASSERT_TRUE(newest.valid());
    // All the shots are equally far along, so the oldest is the one that was played first.
    EXPECT_FALSE(mixer.IsPlaying(shots[0]));
    EXPECT_TRUE(mixer.IsPlaying(shots[1]));
    EXPECT_DOUBLE_EQ(mixer.Position(newest), 0.0);
    EXPECT_EQ(mixer.activeVoiceCount(), AudioMixer::kVoiceCount);

    AudioMixer owned;
    for (int i = 0; i < AudioMixer::kVoiceCount; ++i)
        ASSERT_TRUE(owned.Play(clip, {}, this).valid());
    // With no one-shot to give up, Play refuses and returns an invalid id. Callers have to expect
    // that.
    EXPECT_FALSE(owned.Play(clip, {}, this, true).valid());
}

TEST(Mixer, OwnersStopPauseAndRetuneOnlyTheirOwnVoices) {
    AudioMixer mixer;
    // Equal values but separate objects: owners are told apart by address.
    const int a = 0, b = 0;
    mixer.Play(Constant(0.1f, 100), {}, &a);
    mixer.Play(Constant(0.1f, 100), {}, &a, true, 2.0f);
    mixer.Play(Constant(0.1f, 100), {}, &b);
    AudioMixer::VoiceSettings quieter;
    quieter.volume = 0.5f;
    mixer.ConfigureOwner(&a, quieter);
    // New settings reach both voices of a, and the one-shot keeps its own scale: 0.1 x 0.5 is 0.05
    // and 0.1 x 2 x 0.5 is 0.1. The voice of b stays at 0.1.
    EXPECT_FLOAT_EQ(Render(mixer, 1)[0], 0.05f + 0.1f + 0.1f);
    mixer.SetOwnerPaused(&a, true);
    // A paused owner counts as not playing, though its voices keep their place and go on below.
    EXPECT_FALSE(mixer.IsOwnerPlaying(&a));
    EXPECT_TRUE(mixer.IsOwnerPlaying(&b));
    EXPECT_FLOAT_EQ(Render(mixer, 1)[0], 0.1f);
    mixer.StopOwner(&b);
    EXPECT_FALSE(mixer.IsOwnerPlaying(&b));
    mixer.SetOwnerPaused(&a, false);
    EXPECT_TRUE(mixer.IsOwnerPlaying(&a));
}

TEST(Mixer, FinishedVoicesGiveTheirClipBackWhenReaped) {
    AudioMixer mixer;
    std::weak_ptr<AudioClip> weak;
    {
        // The local pointer ends with this block, which leaves the mixer as the last holder of the
        // clip.
        auto clip = Constant(0.1f, 10);
        weak = clip;
        mixer.Play(clip, {}, this);
    }
    mixer.Advance(20);
    EXPECT_FALSE(weak.expired());  // the rendering thread never frees a clip
    // Advancing past the end only marks the voice as finished; the clip is let go here.
    mixer.Reap();
    EXPECT_TRUE(weak.expired());
}

}  // namespace

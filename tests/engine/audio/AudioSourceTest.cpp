// Sources on the frame clock: when sounds end, loops, pause (own and the listener's), one-shots,
// and settings changed while a sound plays.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "tests/engine/audio/AudioFixture.h"

namespace {

using namespace engine;
using AudioSourcePlayback = quill::test::AudioFixture;

// Stepping one frame short and then one more pins the end to the exact frame. At pitch 2 a frame
// consumes 1470 samples, so 22050 last 15 frames. A finished source reports time 0, not the clip's
// length.
TEST_F(AudioSourcePlayback, PlaysForTheClipLengthOverItsPitch) {
    struct Case {
        float pitch;
        int framesToEnd;  // 22050 samples / (735 per frame x pitch)
    };
    const auto clip = Constant(0.5f, 22050);
    for (const Case c : {Case{1.0f, 30}, Case{2.0f, 15}, Case{0.5f, 60}}) {
        AudioSource& source = MakeSource(clip);
        source.pitch = c.pitch;
        source.Play();
        rt.Steps(c.framesToEnd - 1);
        EXPECT_TRUE(source.isPlaying()) << c.pitch;
        rt.Step();
        EXPECT_FALSE(source.isPlaying()) << c.pitch;
        EXPECT_FLOAT_EQ(source.time(), 0.0f);
    }
}

TEST_F(AudioSourcePlayback, TimeFollowsTheFrameClockAndALoopNeverEnds) {
    AudioSource& source = MakeSource(Constant(0.5f, 44100));
    source.loop = true;
    source.Play();
    // 15 x 735 = 11025 samples, a quarter of a second.
    rt.Steps(15);
    EXPECT_FLOAT_EQ(source.time(), 0.25f);
    rt.Steps(600);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.25f, 1e-4f);  // 615 frames = 10.25 s
    // Seeking keeps the source playing, so the next frame adds its 1/60 s to the new place.
    source.SetTime(0.75f);
    rt.Step();
    EXPECT_NEAR(source.time(), 0.75f + 1.0f / 60.0f, 1e-4f);
}

TEST_F(AudioSourcePlayback, PauseHoldsThePlaceUnPauseGoesOnAndPlayRestarts) {
    AudioSource& source = MakeSource(Constant(0.5f, 44100));
    source.Play();
    rt.Steps(6);
    source.Pause();
    // A source's own pause makes isPlaying false, unlike the listener's pause, which leaves it
    // true.
    EXPECT_FALSE(source.isPlaying());
    rt.Steps(30);
    // Only the six frames before the pause count: 6/60 = 0.1 s. Had the clock run on, it would be
    // 0.6.
    EXPECT_FLOAT_EQ(source.time(), 0.1f);
    source.UnPause();
    rt.Steps(6);
    EXPECT_FLOAT_EQ(source.time(), 0.2f);
    // Play on a source that is already playing starts again from 0 instead of going on.
    source.Play();
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourcePlayback, TheListenerPauseHoldsEverythingButExemptSources) {
    AudioSource& music = MakeSource(Constant(0.1f, 44100));
    AudioSource& menu = MakeSource(Constant(0.1f, 44100));
    menu.ignoreListenerPause = true;
    music.Play();
    menu.Play();
    // The pause belongs to the listener and so reaches both sources; ignoreListenerPause alone
    // sets the menu's apart.
    AudioListener::SetPause(true);
    EXPECT_TRUE(AudioListener::pause());
    rt.Steps(12);
    EXPECT_FLOAT_EQ(music.time(), 0.0f);
    EXPECT_FLOAT_EQ(menu.time(), 0.2f);
    EXPECT_TRUE(music.isPlaying());  // held, not stopped
    AudioListener::SetPause(false);
    rt.Steps(6);
    // Six frames since the release. The twelve held ones are not made up for, or this would be
    // 0.3.
    EXPECT_FLOAT_EQ(music.time(), 0.1f);
}

TEST_F(AudioSourcePlayback, SettingsChangedWhilePlayingReachTheVoicesAfterTheFrame) {
    AudioSource& source = MakeSource(Constant(0.8f, 44100));
    source.Play();
    source.PlayOneShot(Constant(0.1f, 44100), 0.5f);
    // The clips are constant, so one rendered sample is the plain sum of the voices' levels: 0.8 +
    // 0.1 x 0.5 = 0.85.
    EXPECT_FLOAT_EQ(Level(), 0.85f);
    source.volume = 0.5f;
    AudioListener::SetVolume(0.5f);
    // The step carries the new settings to the voices. The source's volume scales the one-shot
    // too: 0.8 x 0.5 = 0.4 and 0.1 x 0.5 x 0.5 = 0.025, and the listener halves their sum to
    // 0.2125.
    rt.Step();
    EXPECT_FLOAT_EQ(Level(), 0.5f * (0.4f + 0.025f));
    source.mute = true;
    rt.Step();
    EXPECT_FLOAT_EQ(Level(), 0.0f);
    // Muting takes the sound away but not the playback.
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourcePlayback, EachSourcesSettingsReachOnlyItsOwnVoices) {
    AudioSource& quiet = MakeSource(Constant(0.4f, 44100));
    AudioSource& silent = MakeSource(Constant(0.2f, 44100));
    AudioSource& loud = MakeSource(Constant(0.1f, 44100));
    quiet.Play();
    loud.Play();
    EXPECT_FLOAT_EQ(Level(), 0.5f);
    quiet.volume = 0.5f;
    // This source was never played and has no voice, so its zero volume must not silence the
    // others.
    silent.volume = 0.0f;
    loud.pitch = 2.0f;
    rt.Step();
    // 0.4 x 0.5 from the quiet one. The doubled pitch changes how fast the loud one is read, not
    // its level of 0.1.
    EXPECT_FLOAT_EQ(Level(), 0.2f + 0.1f);
    EXPECT_FALSE(silent.isPlaying());
    loud.mute = true;
    rt.Step();
    EXPECT_FLOAT_EQ(Level(), 0.2f);
}

TEST_F(AudioSourcePlayback, OneShotsOverlapAndEndOnTheirOwn) {
    // Has no clip of its own, so isPlaying below answers for the one-shots alone.
    AudioSource& source = MakeSource();
    const auto shortClip = Constant(0.2f, 735 * 2);
    const auto longClip = Constant(0.2f, 735 * 4);
    source.PlayOneShot(longClip);
    source.PlayOneShot(shortClip);
    source.PlayOneShot(shortClip);
    // Three voices of 0.2 each. After two frames the two short ones are used up and 0.2 remains;
    // after four nothing does.
    EXPECT_FLOAT_EQ(Level(), 0.6f);
    rt.Steps(2);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(Level(), 0.2f);
    rt.Steps(2);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourcePlayback, DisablingStopsEverythingAndEnablingPlaysOnAwake) {
    AudioSource& source = MakeSource(Constant(0.5f, 44100));
    source.playOnAwake = true;
    source.PlayOneShot(Constant(0.5f, 44100));
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    // The one-shot's voice must leave the mixer as well, not just be reported as stopped.
    EXPECT_EQ(AudioSystem::Get().mixer().activeVoiceCount(), 0);

    LogCapture log;
    // Refused with a log entry while the object is inactive. The later start comes from
    // playOnAwake, at time 0.
    source.Play();
    EXPECT_TRUE(log.Contains("cannot play a disabled audio source"));
    source.gameObject().SetActive(true);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
}

TEST_F(AudioSourcePlayback, ASimulatedClockNeverOpensADevice) {
    // Replaces the frame-clock output that the fixture asked for, so the automatic choice itself
    // is tested against a simulated clock.
    AudioSystem::SetPreferredOutput(AudioOutput::Automatic);
    EXPECT_FALSE(AudioSystem::Get().usesDevice());
}

}  // namespace

namespace {

using namespace engine;

// SDL's dummy driver runs a real callback thread at the device's pace, so the threaded path is
// exercised without a sound card: the sound ends because the device consumed it.
TEST(AudioDevicePlayback, ADeviceThreadPlaysTheSoundToItsEnd) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the pointer from getenv; afterwards `previous` is only
    // tested for null.
    const std::string saved = previous ? previous : "";
    // Set before the runtime exists, so that the driver is chosen by the time a device is opened.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioSystem::SetPreferredOutput(AudioOutput::Device);
    {
        // Wall time, since the device thread consumes samples at real speed. The inner scope ends
        // the runtime before the output and the environment are put back.
        Runtime rt(RuntimeOptions{ClockMode::Wall, 1.0 / 60.0});
        Application::SetTargetFrameRate(500);
        ASSERT_TRUE(AudioSystem::Get().usesDevice());
        AudioSource& source = GameObject::Create("speaker").AddComponent<AudioSource>();
        source.clip = AudioClip::Tone(440.0f, 0.05f);
        source.Play();
        EXPECT_TRUE(source.isPlaying());
        EXPECT_TRUE(rt.StepUntil([&] { return !source.isPlaying(); }, 5000));
        // The frame rate is a static setting that outlives this runtime, so it is put back here.
        Application::SetTargetFrameRate(-1);
    }
    AudioSystem::SetPreferredOutput(AudioOutput::Automatic);
    // A variable that was not set before is removed, because an empty value is not the same as
    // none.
    if (previous) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
}

}  // namespace

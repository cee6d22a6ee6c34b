// Clips made in code and read from WAV files written here, byte by byte.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace engine;

// Low byte first, as RIFF wants: 0x1234 becomes 34 12. Shifting makes the result independent of
// the host's byte order.
void Put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}
// The same order for four bytes, lowest first.
void Put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// A canonical RIFF/WAVE file: format 1 (integer PCM) or 3 (float).
std::string Wav(std::uint16_t format, std::uint16_t channels, std::uint32_t rate,
                std::uint16_t bits, const std::string& data) {
    std::string out = "RIFF";
    // The size leaves out the first 8 bytes, the tag and this field: a 44-byte header less 8 is
    // 36. A thousand floats give 4036.
    Put32(out, static_cast<std::uint32_t>(36 + data.size()));
    out += "WAVEfmt ";
    // Length of the format fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes.
    Put32(out, 16);
    Put16(out, format);
    Put16(out, channels);
    Put32(out, rate);
    // Bytes a second, then bytes a frame over all channels: 16-bit stereo at 22050 Hz gives 88200
    // and 4.
    Put32(out, rate * channels * bits / 8);
    Put16(out, static_cast<std::uint16_t>(channels * bits / 8));
    Put16(out, bits);
    out += "data";
    Put32(out, static_cast<std::uint32_t>(data.size()));
    return out + data;
}

TEST(AudioClipWav, AMonoFloatFileAtTheEngineRateLoadsSampleForSample) {
    quill::test::TempDir dir;
    std::vector<float> samples(1000);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = std::sin(0.05f * static_cast<float>(i)) * 0.9f;
    // The floats go in as raw bytes, which matches the file format on a little-endian host.
    std::string data(samples.size() * sizeof(float), '\0');
    std::memcpy(data.data(), samples.data(), data.size());
    const std::string path = quill::test::WriteFile(dir, "beep.wav", Wav(3, 1, 44100, 32, data));

    const auto clip = AudioClip::LoadWav(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "beep");
    // The file is already at 44100 Hz, so nothing is resampled and each sample can be compared
    // with its source.
    ASSERT_EQ(clip->samples(), 1000);
    for (std::size_t i = 0; i < samples.size(); ++i)
        EXPECT_FLOAT_EQ(clip->data()[i], samples[i]) << i;
}

TEST(AudioClipWav, StereoSixteenBitAtHalfTheRateIsMixedDownAndResampled) {
    quill::test::TempDir dir;
    // Half a second at 22050 Hz: left at +0.5, right at +0.25 of full scale.
    std::string data;
    // 11025 frames at 22050 Hz last half a second. Of a full scale of 32768, 16384 is 0.5 and 8192
    // is 0.25, which average to 0.375.
    for (int i = 0; i < 11025; ++i) {
        Put16(data, static_cast<std::uint16_t>(16384));
        Put16(data, static_cast<std::uint16_t>(8192));
    }
    const auto clip =
        AudioClip::LoadWav(quill::test::WriteFile(dir, "pad.wav", Wav(1, 2, 22050, 16, data)));
    ASSERT_NE(clip, nullptr);
    // Resampling doubles the sample count but must keep the duration; the tolerance is 441 samples
    // at 44100 Hz.
    EXPECT_NEAR(clip->length(), 0.5f, 0.01f);
    // Away from the edges, where the resampler's filter rings, the level is the channel average.
    EXPECT_NEAR(clip->data()[static_cast<std::size_t>(clip->samples() / 2)], 0.375f, 0.01f);
}

TEST(AudioClipWav, MissingAndCorruptFilesGiveNoClipAndALoggedError) {
    quill::test::TempDir dir;
    // The explicit length of 16 keeps the zero bytes, at which a plain literal would end. What
    // follows the RIFF header is no format chunk.
    const std::string corrupt =
        quill::test::WriteFile(dir, "noise.wav", std::string("RIFF\x10\0\0\0WAVEjunk", 16));
    // Byte 30 lies inside the format fields, which span bytes 20 to 35, so the header itself is
    // incomplete.
    const std::string truncated = quill::test::WriteFile(
        dir, "cut.wav", Wav(1, 1, 44100, 16, std::string(100, '\0')).substr(0, 30));
    for (const std::string& path : {(dir / "absent.wav").string(), corrupt, truncated}) {
        // A fresh capture for each path, so the count of one error applies to that file alone.
        LogCapture log;
        EXPECT_EQ(AudioClip::LoadWav(path), nullptr) << path;
        ASSERT_EQ(log.messages(LogType::Error).size(), 1u) << path;
        EXPECT_TRUE(log.Contains("AudioClip: cannot load WAV '" + path + "': ")) << path;
    }
}

TEST(AudioClipWav, AChunkLongerThanTheFileLoadsWhatTheFileHoldsWithoutAskingForMore) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the address-space limit below conflicts with the sanitizer's shadow memory";
#else
    quill::test::TempDir dir;
    std::string data;
    // The largest value, 63 x 512 = 32256, still fits a signed 16-bit sample. The 64 samples take
    // 128 bytes.
    for (int i = 0; i < 64; ++i)
        Put16(data, static_cast<std::uint16_t>(i * 512));
    // In this layout the data chunk's length sits at byte 40 and the samples start at 44, so the
    // length can be overwritten in place.
    std::string file = Wav(1, 1, 44100, 16, data);
    // The data chunk claims 3 GB; the file holds 128 bytes of it.
    file.replace(40, 4, std::string("\x00\x00\x00\xC0", 4));
    const std::string path = quill::test::WriteFile(dir, "claims.wav", file);

    // In a child with 1 GB of address space: asking for the claimed length would fail there.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The limit holds for the child only; set in the test process it would bind every later
        // test too.
        rlimit limit{1ul << 30, 1ul << 30};
        setrlimit(RLIMIT_AS, &limit);
        const auto clip = AudioClip::LoadWav(path);
        // An expectation failing in the child would not reach the parent, so the exit code carries
        // the result. _exit leaves without running the exit handlers inherited from the test
        // program.
        _exit(clip && clip->samples() == 64 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // False if a signal ended the child, for instance an abort after an uncaught failed
    // allocation.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the 64 samples the file holds did not load";
#endif
}

TEST(AudioClipSynthesis, AToneIsASineOfItsFrequencyUnderItsEnvelope) {
    const auto clip = AudioClip::Tone(441.0f, 0.1f, 0.5f, SoundEnvelope::Flat());
    ASSERT_EQ(clip->samples(), 4410);
    // At 441 Hz a cycle is exactly 100 samples: 25 is the crest at 0.5, 50 a zero crossing, and
    // 4409 the last sample of the clip.
    for (int i : {0, 1, 25, 50, 77, 4409}) {
        const double expected = 0.5 * std::sin(2.0 * 3.141592653589793 * 441.0 * i / 44100.0);
        EXPECT_NEAR(clip->data()[static_cast<std::size_t>(i)], expected, 1e-4) << i;
    }

    SoundEnvelope fade;
    fade.attack = 0.01f;
    fade.decay = 0.0f;
    fade.sustain = 1.0f;
    fade.release = 0.05f;
    // A square wave at full volume is +1 or -1 before shaping, so the absolute value of a sample
    // is the envelope's level. The attack takes 441 samples, the release the last 2205 of 8820.
    const auto shaped = AudioClip::Synthesize({Waveform::Square, 100.0f, -1.0f, 0.2f, 1.0f, fade});
    EXPECT_NEAR(std::abs(shaped->data()[221]), 221.0f / 441.0f, 1e-5f);  // half-way up the attack
    EXPECT_FLOAT_EQ(std::abs(shaped->data()[4410]), 1.0f);               // sustained
    EXPECT_NEAR(std::abs(shaped->data()[8820 - 1102]), 0.5f, 1e-3f);  // half-way down the release
    EXPECT_LT(std::abs(shaped->data()[8819]), 1e-3f);                 // silent at the end
}

TEST(AudioClipSynthesis, NoiseIsReproducibleFromItsSeedAndStaysWithinItsVolume) {
    const auto a = AudioClip::Noise(0.05f, 0.6f, SoundEnvelope::Flat(), 7);
    const auto b = AudioClip::Noise(0.05f, 0.6f, SoundEnvelope::Flat(), 7);
    const auto c = AudioClip::Noise(0.05f, 0.6f, SoundEnvelope::Flat(), 8);
    // Equal lengths are needed before the comparisons below, which walk a's range and read the
    // other clip alongside.
    ASSERT_EQ(a->samples(), c->samples());
    EXPECT_TRUE(std::equal(a->data().begin(), a->data().end(), b->data().begin()));
    EXPECT_FALSE(std::equal(a->data().begin(), a->data().end(), c->data().begin()));
    float peak = 0.0f;
    double mean = 0.0;
    for (float s : a->data()) {
        peak = std::max(peak, std::abs(s));
        mean += s;
    }
    // The volume is a bound that must not be passed, yet the peak must come near it. A mean near
    // zero shows that the noise has no constant offset.
    EXPECT_LE(peak, 0.6f);
    EXPECT_GT(peak, 0.5f);
    EXPECT_NEAR(mean / a->samples(), 0.0, 0.05);
}

TEST(AudioClipSynthesis, ASweepGlidesFromItsStartToItsEndFrequency) {
    const auto clip =
        AudioClip::Sweep(200.0f, 2000.0f, 1.0f, 0.8f, Waveform::Sine, SoundEnvelope::Flat());
    // Zero crossings per tenth of a second count twice the frequency there.
    auto crossings = [&](int from) {
        // Counts sign changes between neighbours within 4410 samples, a tenth of a second. A sine
        // has two a cycle, so 290 Hz gives 58.
        int n = 0;
        for (int i = from + 1; i < from + 4410; ++i)
            n += (clip->data()[static_cast<std::size_t>(i - 1)] < 0) !=
                 (clip->data()[static_cast<std::size_t>(i)] < 0);
        return n;
    };
    EXPECT_NEAR(crossings(0), 2 * 0.1 * 290, 3);       // mean of 200..380 Hz
    // 39690 is 44100 - 4410, the start of the last tenth. The pitch rises 180 Hz in each tenth,
    // and 1910 Hz gives 382 crossings.
    EXPECT_NEAR(crossings(39690), 2 * 0.1 * 1910, 3);  // mean of 1820..2000 Hz
}

TEST(AudioClip, GetDataCopiesFromAnOffsetWithinTheClip) {
    const auto clip = AudioClip::Create("c", {0.1f, 0.2f, 0.3f});
    // The nines mark what was not written: from offset 1 only two samples are left, so the third
    // slot must keep its 9.
    float out[4] = {9, 9, 9, 9};
    EXPECT_TRUE(clip->GetData(out, 1));
    EXPECT_FLOAT_EQ(out[0], 0.2f);
    EXPECT_FLOAT_EQ(out[1], 0.3f);
    EXPECT_FLOAT_EQ(out[2], 9.0f);
    // Offsets past the end or below zero are refused with false.
    EXPECT_FALSE(clip->GetData(out, 4));
    EXPECT_FALSE(clip->GetData(out, -1));
}

}  // namespace

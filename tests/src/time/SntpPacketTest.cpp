/*
 * Checks the bytes of an SNTP request and the verdict on a reply without any network. Requests are
 * compared whole with a header built by hand. For replies, a good answer is changed in one respect
 * per case, so a different verdict can be traced to that change. Put32() writes the timestamp
 * fields in both directions, and the nonce links them: it leaves as the transmit time and must
 * come back as the originate time.
 */
#include "src/time/SntpPacket.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace Quillmere {
namespace {

using Verdict = SntpPacket::Verdict;

// All eight bytes differ, so a swapped or shifted byte in either direction shows up.
constexpr std::uint64_t kNonce = 0x0123'4567'89AB'CDEFu;
constexpr std::uint32_t kSeconds2024 = 3'913'056'000;
constexpr std::int64_t kTicks2024 = 638'396'640'000'000'000;

// Writes the highest byte first: 0x01234567 becomes 01 23 45 67. The vector must already reach at
// + 3, since nothing grows it.
void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

// A server's answer to the request that carried kNonce, at 2024-01-01 00:00:00.
std::vector<std::uint8_t> GoodReply() {
    std::vector<std::uint8_t> b(48, 0);
    b[0] = 0x24;  // leap indicator 0, version 4, mode 4
    b[1] = 2;
    // Bytes 24 to 31 hold the originate timestamp, the echo that ties the reply to its request.
    Put32(b, 24, static_cast<std::uint32_t>(kNonce >> 32));
    Put32(b, 28, static_cast<std::uint32_t>(kNonce));
    // The fraction in bytes 44 to 47 stays zero, which makes the transmit time a whole second.
    Put32(b, 40, kSeconds2024);
    return b;
}

TEST(SntpPacket, RequestIsAVersion3ClientHeaderCarryingTheNonceAsItsTransmitTime) {
    const SntpPacket::Bytes r = SntpPacket::Request(kNonce);
    std::vector<std::uint8_t> expected(48, 0);
    expected[0] = 0x1B;
    Put32(expected, 40, static_cast<std::uint32_t>(kNonce >> 32));
    Put32(expected, 44, static_cast<std::uint32_t>(kNonce));
    EXPECT_EQ(std::vector<std::uint8_t>(r.begin(), r.end()), expected);
    // The reflected request also has a zero stratum and a zero originate time, yet the verdict is
    // about its mode, so the mode is judged before those.
    EXPECT_EQ(SntpPacket::Decode(r, kNonce).verdict, Verdict::NotAServer)
        << "our own request reflected back is not an answer";
}

struct DecodeCase {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> change;
    Verdict verdict;
    // Compared for accepted replies alone, so the other cases leave it at 0.
    std::int64_t ticks = 0;  // for an Answer
};

TEST(SntpPacket, TakesOnlyAServersAnswerToTheRequestAndReadsItsTransmitTime) {
    // The largest timestamp the 32-bit seconds can hold. The ll suffix makes the product 64 bits
    // wide, as about 4.3 × 10¹⁶ does not fit in 32. The largest fraction is cut down to 9,999,999
    // ticks, so it does not spill into the next second.
    constexpr std::int64_t kLast =
        SntpPacket::kNtpEpochTicks + 0xFFFF'FFFFll * 10'000'000 + 9'999'999;
    // The first byte packs leap indicator, version and mode in 2, 3 and 3 bits. 0x64 has leap 1
    // and is accepted, 0xE4 has leap 3 and is unsynchronised, and 0x25 is mode 5, accepted like
    // mode 4. Bytes after the first 48 do not affect the result.
    const DecodeCase cases[] = {
        {"whole second", [](auto&) {}, Verdict::Answer, kTicks2024},
        {"half a second", [](auto& b) { Put32(b, 44, 0x8000'0000u); }, Verdict::Answer,
         kTicks2024 + 5'000'000},
        {"largest fraction", [](auto& b) { Put32(b, 44, 0xFFFF'FFFFu); }, Verdict::Answer,
         kTicks2024 + 9'999'999},
        {"last second of the era",
         [](auto& b) {
             Put32(b, 40, 0xFFFF'FFFFu);
             Put32(b, 44, 0xFFFF'FFFFu);
         },
         Verdict::Answer, kLast},
        {"fraction alone",
         [](auto& b) {
             // Zero seconds are accepted as long as the fraction is not zero too. A fraction of 1
             // is about 0.002 ticks, which is cut to 0 and leaves the epoch itself.
             Put32(b, 40, 0);
             Put32(b, 44, 1);
         },
         Verdict::Answer, SntpPacket::kNtpEpochTicks},
        {"broadcast mode", [](auto& b) { b[0] = 0x25; }, Verdict::Answer, kTicks2024},
        {"leap second announced", [](auto& b) { b[0] = 0x64; }, Verdict::Answer, kTicks2024},
        {"with a key id and digest", [](auto& b) { b.resize(68, 0xAA); }, Verdict::Answer,
         kTicks2024},
        {"empty", [](auto& b) { b.clear(); }, Verdict::TooShort},
        {"47 bytes", [](auto& b) { b.pop_back(); }, Verdict::TooShort},
        {"4 bytes", [](auto& b) { b.resize(4); }, Verdict::TooShort},
        {"client mode", [](auto& b) { b[0] = 0x23; }, Verdict::NotAServer},
        {"control mode", [](auto& b) { b[0] = 0x26; }, Verdict::NotAServer},
        {"reserved mode", [](auto& b) { b[0] = 0x20; }, Verdict::NotAServer},
        {"kiss-o'-death", [](auto& b) { b[1] = 0; }, Verdict::KissOfDeath},
        {"unsynchronised", [](auto& b) { b[0] = 0xE4; }, Verdict::Unsynchronised},
        {"zero transmit time", [](auto& b) { Put32(b, 40, 0); }, Verdict::NoTransmitTime},
        {"originate zero",
         [](auto& b) {
             Put32(b, 24, 0);
             Put32(b, 28, 0);
         },
         Verdict::NotOurRequest},
        {"originate one off", [](auto& b) { b[31] ^= 1; }, Verdict::NotOurRequest},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new reply for every case keeps one change from leaking into the next.
        std::vector<std::uint8_t> reply = GoodReply();
        c.change(reply);
        const SntpPacket::Decoded d = SntpPacket::Decode(reply, kNonce);
        EXPECT_EQ(d.verdict, c.verdict) << SntpPacket::Describe(d.verdict);
        if (c.verdict == Verdict::Answer) {
            EXPECT_EQ(d.transmitTicks, c.ticks);
        }
    }
}

}  // namespace
}  // namespace Quillmere

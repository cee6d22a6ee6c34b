/*
 * Builds the client request and judges what comes back. Request places a nonce in the transmit
 * field; Decode expects it in the originate field and returns the first verdict that applies, or
 * the server's transmit time as ticks. Describe words a verdict for messages. Nothing is kept
 * between calls, so the caller must hold on to the nonce.
 */
#include "src/time/SntpPacket.h"

namespace Quillmere {
namespace {

constexpr std::uint8_t kClientHeader = 0x1B;  // leap indicator 0, version 3, mode 3
constexpr std::uint8_t kModeServer = 4;
constexpr std::uint8_t kModeBroadcast = 5;
constexpr std::uint8_t kLeapUnsynchronised = 3;
constexpr std::size_t kStratumOffset = 1;
constexpr std::size_t kOriginateOffset = 24;
constexpr std::size_t kTransmitOffset = 40;
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::uint64_t kFractionScale = 10'000'000;

// Assembled byte by byte, so the result does not depend on the machine's byte order or on
// alignment.
std::uint64_t ReadBigEndian64(const std::uint8_t* p) {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v = (v << 8) | p[i];
    return v;
}

void WriteBigEndian64(std::uint8_t* p, std::uint64_t v) {
    // Filled from the last byte backwards, as the lowest eight bits belong at the end.
    for (int i = 7; i >= 0; --i) {
        p[i] = static_cast<std::uint8_t>(v);
        v >>= 8;
    }
}

}  // namespace

SntpPacket::Bytes SntpPacket::Request(std::uint64_t nonce) {
    Bytes packet{};
    packet[0] = kClientHeader;
    WriteBigEndian64(packet.data() + kTransmitOffset, nonce);
    return packet;
}

SntpPacket::Decoded SntpPacket::Decode(std::span<const std::uint8_t> reply, std::uint64_t nonce) {
    // Bytes past the header (extension fields, a key id and digest) are allowed and not read.
    if (reply.size() < kSize) return {Verdict::TooShort};
    // The low three bits are the mode and the top two the leap indicator: 0x1C gives mode 4, leap
    // 0.
    const std::uint8_t mode = reply[0] & 0x07;
    if (mode != kModeServer && mode != kModeBroadcast) return {Verdict::NotAServer};
    // Tested before the leap indicator, so a refusal that also carries leap 3 is reported as a
    // refusal.
    if (reply[kStratumOffset] == 0) return {Verdict::KissOfDeath};
    if ((reply[0] >> 6) == kLeapUnsynchronised) return {Verdict::Unsynchronised};
    const std::uint64_t transmit = ReadBigEndian64(reply.data() + kTransmitOffset);
    if (transmit == 0) return {Verdict::NoTransmitTime};
    if (ReadBigEndian64(reply.data() + kOriginateOffset) != nonce) return {Verdict::NotOurRequest};

    // Seconds since 1900 fit 32 bits, so their ticks stay far inside 63 bits; the fraction's
    // product with 10^7 fits 64 bits unsigned.
    const std::uint64_t seconds = transmit >> 32;
    const std::uint64_t fraction = transmit & 0xFFFF'FFFFu;
    // The fraction counts 2^-32 seconds: 0x80000000 becomes 5,000,000 ticks, half a second. The
    // shift drops any part of a tick.
    const auto fractionTicks = static_cast<std::int64_t>((fraction * kFractionScale) >> 32);
    return {Verdict::Answer,
            kNtpEpochTicks + static_cast<std::int64_t>(seconds) * kTicksPerSecond + fractionTicks};
}

const char* SntpPacket::Describe(Verdict verdict) {
    switch (verdict) {
        case Verdict::Answer:
            return "a server's answer";
        case Verdict::TooShort:
            return "shorter than 48 bytes";
        case Verdict::NotAServer:
            return "not from a server (mode other than 4 or 5)";
        case Verdict::KissOfDeath:
            return "stratum 0 (kiss-o'-death)";
        case Verdict::Unsynchronised:
            return "leap indicator 3 (server not synchronised)";
        case Verdict::NoTransmitTime:
            return "zero transmit timestamp";
        case Verdict::NotOurRequest:
            return "originate timestamp does not echo the request";
    }
    // Reached just for a value outside the enumerators.
    return "unknown";
}

}  // namespace Quillmere

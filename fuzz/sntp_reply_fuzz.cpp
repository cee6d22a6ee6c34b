// Feeds arbitrary datagrams to the SNTP reply decoder, as a network could deliver them to the
// clock. The first 8 bytes are the request's nonce, the rest is the datagram. The decoder must
// never read past the datagram, and whatever it takes as an answer must be what the request
// asked for: a full header from a server, synchronised, echoing the nonce, with a time that
// lies in the NTP era it counts from.

#include <cstddef>
#include <cstdint>
#include <span>

#include "src/time/SntpPacket.h"

namespace {

using Quillmere::SntpPacket;

std::uint64_t ReadBigEndian64(const std::uint8_t* p) {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v = (v << 8) | p[i];
    return v;
}

void Require(bool holds) {
    if (!holds) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 8) return 0;
    const std::uint64_t nonce = ReadBigEndian64(data);
    const std::span<const std::uint8_t> reply(data + 8, size - 8);
    const SntpPacket::Decoded d = SntpPacket::Decode(reply, nonce);
    Require(SntpPacket::Describe(d.verdict) != nullptr);
    if (d.verdict != SntpPacket::Verdict::Answer) return 0;

    Require(reply.size() >= SntpPacket::kSize);
    const std::uint8_t mode = reply[0] & 0x07;
    Require(mode == 4 || mode == 5);
    Require(reply[1] != 0 && (reply[0] >> 6) != 3);
    Require(ReadBigEndian64(reply.data() + 24) == nonce);
    const std::uint64_t transmit = ReadBigEndian64(reply.data() + 40);
    Require(transmit != 0);
    constexpr std::int64_t kEraTicks = (std::int64_t{1} << 32) * 10'000'000;
    Require(d.transmitTicks >= SntpPacket::kNtpEpochTicks);
    Require(d.transmitTicks < SntpPacket::kNtpEpochTicks + kEraTicks);
    // Whole seconds come through exactly; the fraction only adds less than one.
    const auto seconds = static_cast<std::int64_t>(transmit >> 32);
    Require((d.transmitTicks - SntpPacket::kNtpEpochTicks) / 10'000'000 == seconds);
    return 0;
}

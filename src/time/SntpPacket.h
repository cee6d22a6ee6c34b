#pragma once
// The 48-byte SNTP header as the clock speaks it: the client request it sends, and the decoder
// that tells a server's answer to that request from any other datagram. The decoder only reads
// the bytes it is given and never throws, so that anything a network can deliver is safe to
// hand to it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace Quillmere {

class SntpPacket {
public:
    SntpPacket() = delete;

    static constexpr std::size_t kSize = 48;
    // Tick count of 1900-01-01 00:00:00 UTC, where NTP seconds start.
    static constexpr std::int64_t kNtpEpochTicks = 599'266'080'000'000'000;

    using Bytes = std::array<std::uint8_t, kSize>;

    // What a datagram was found to be. Everything but Answer makes the attempt a failed one.
    enum class Verdict {
        Answer,          // a server's answer to our request
        TooShort,        // fewer than 48 bytes
        NotAServer,      // mode other than 4 (server) or 5 (broadcast)
        KissOfDeath,     // stratum 0: the server refuses to give a time
        Unsynchronised,  // leap indicator 3: the server's own clock is not set
        NoTransmitTime,  // a zero transmit timestamp
        NotOurRequest,   // the originate timestamp does not echo our request's transmit timestamp
    };

    struct Decoded {
        Verdict verdict = Verdict::TooShort;
        // The server's transmit timestamp in UTC ticks; set only for an Answer.
        std::int64_t transmitTicks = 0;
    };

    // Leap indicator 0, version 3, mode 3 (client), every other field zero except the transmit
    // timestamp, which carries `nonce`: a server copies it into its answer's originate timestamp,
    // so a datagram that does not carry it back is not the answer to this request.
    static Bytes Request(std::uint64_t nonce);

    static Decoded Decode(std::span<const std::uint8_t> reply, std::uint64_t nonce);

    // A short lower-case phrase for messages ("stratum 0 (kiss-o'-death)").
    static const char* Describe(Verdict verdict);
};

}  // namespace Quillmere

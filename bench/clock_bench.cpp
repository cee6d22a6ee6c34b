// The unbiased clock in the frame, refreshing at its real interval (64 s of run time) from a time
// server on loopback: every frame looks at the clock, and every interval it runs a request on a
// worker and adopts the answer. Reported per frame: the time, against an empty frame; the heap
// allocations of quiet frames (no request running; the goal is none) and of all frames; how many
// refreshes were answered, and the run time from the end of one request to the start of the next,
// which must come out at the interval. (A request itself takes a few real milliseconds, which the
// simulated clock, thousands of frames a millisecond here, turns into minutes.)

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>

#include "bench/AllocationCounter.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "src/time/UnbiasedTime.h"

namespace {

using Quillmere::UnbiasedTime;

// Answers every request as a stratum-1 server would, with the wall clock.
class LoopbackTimeServer {
public:
    LoopbackTimeServer() {
        fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) != 0) return;
        socklen_t len = sizeof sa;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&sa), &len);
        port_ = ntohs(sa.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackTimeServer() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (fd_ >= 0) ::close(fd_);
    }
    LoopbackTimeServer(const LoopbackTimeServer&) = delete;
    LoopbackTimeServer& operator=(const LoopbackTimeServer&) = delete;

    std::uint16_t port() const { return port_; }
    int answered() const { return answered_.load(); }

private:
    static void Put32(std::uint8_t* p, std::uint32_t v) {
        p[0] = static_cast<std::uint8_t>(v >> 24);
        p[1] = static_cast<std::uint8_t>(v >> 16);
        p[2] = static_cast<std::uint8_t>(v >> 8);
        p[3] = static_cast<std::uint8_t>(v);
    }

    void Serve() {
        constexpr std::uint32_t kUnixToNtp = 2208988800u;
        pollfd fds{fd_, POLLIN, 0};
        while (!stop_) {
            if (::poll(&fds, 1, 50) <= 0) continue;
            std::uint8_t request[64];
            sockaddr_in from{};
            socklen_t fromLen = sizeof from;
            const ssize_t n = ::recvfrom(fd_, request, sizeof request, 0,
                                         reinterpret_cast<sockaddr*>(&from), &fromLen);
            if (n < 48) continue;
            std::uint8_t answer[48] = {};
            answer[0] = 0x1C;  // no leap warning, version 3, server
            answer[1] = 1;
            std::memcpy(answer + 24, request + 40, 8);  // the request's transmit time, echoed
            const auto now = std::chrono::system_clock::now().time_since_epoch();
            const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now);
            Put32(answer + 40, static_cast<std::uint32_t>(seconds.count()) + kUnixToNtp);
            ::sendto(fd_, answer, sizeof answer, 0, reinterpret_cast<const sockaddr*>(&from),
                     fromLen);
            ++answered_;
        }
    }

    int fd_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> answered_{0};
    std::thread thread_;
};

void BM_EmptyFrame(benchmark::State& state) {
    engine::Runtime rt;
    rt.Steps(10);
    for (auto _ : state)
        rt.Step();
}
BENCHMARK(BM_EmptyFrame);

void BM_FrameWithTheClock(benchmark::State& state) {
    LoopbackTimeServer server;
    if (server.port() == 0) {
        state.SkipWithError("no loopback socket");
        return;
    }
    UnbiasedTime::ResetForTests();
    UnbiasedTime::Settings settings;  // the shipped interval, retries and timeout
    settings.ntpServer = "127.0.0.1";
    settings.ntpPort = server.port();
    UnbiasedTime::SetDefaultSettings(settings);
    {
        engine::Runtime rt;
        UnbiasedTime& clock = UnbiasedTime::Instance();
        for (int i = 0; i < 2000 && UnbiasedTime::Status() != UnbiasedTime::TimeStatus::Success;
             ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            rt.Step();
        }
        if (UnbiasedTime::Status() != UnbiasedTime::TimeStatus::Success) {
            state.SkipWithError("the first request was not answered");
            UnbiasedTime::ResetForTests();
            return;
        }
        const int answeredBefore = server.answered();
        long long allocations = 0, quietAllocations = 0, quietFrames = 0;
        double idle = 0, endedAt = engine::Time::unscaledTimeAsDouble();
        int idleSpans = 0;
        bool updating = false;
        for (auto _ : state) {
            const bool quiet = UnbiasedTime::RunningRequests() == 0 && !updating;
            const long long before = bench::allocations.load();
            rt.Step();
            const long long made = bench::allocations.load() - before;
            allocations += made;
            const bool nowUpdating = UnbiasedTime::Status() == UnbiasedTime::TimeStatus::Updating;
            if (quiet && !nowUpdating) {
                quietAllocations += made;
                ++quietFrames;
            }
            if (nowUpdating != updating) {
                const double t = engine::Time::unscaledTimeAsDouble();
                if (nowUpdating) {
                    idle += t - endedAt;
                    ++idleSpans;
                } else {
                    endedAt = t;
                }
                updating = nowUpdating;
            }
        }
        const double frames = static_cast<double>(state.iterations());
        const int refreshes = server.answered() - answeredBefore;
        state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
        state.counters["allocs/quiet_frame"] =
            static_cast<double>(quietAllocations) / static_cast<double>(std::max(1LL, quietFrames));
        state.counters["refreshes"] = refreshes;
        if (idleSpans > 0) state.counters["s_between_requests"] = idle / idleSpans;
        if (!clock.ConfidenceIsHigh()) state.SkipWithError("the clock lost the server's time");
    }
    UnbiasedTime::ResetForTests();
}
// Enough frames that the run time covers several intervals.
BENCHMARK(BM_FrameWithTheClock)->Iterations(1'000'000);

}  // namespace

BENCHMARK_MAIN();

#pragma once
// A clock the player cannot move by changing the device's date: it takes UTC from a time server
// (SNTP) and advances it by the engine's unscaled run time, in whole seconds. It asks again once
// the refresh interval has passed since the last request ended (answered or not) and whenever the
// app regains focus.
//
// Requests run on a detached worker thread. The main thread looks at the running one every frame
// and adopts its outcome as soon as it is there, advanced by the time it waited; it never waits
// for a worker. A clock that goes away with a request in flight cancels it and leaves at once;
// the worker lets go of the request's shared state when it ends.
//
// Order below: the request's records, the event, configuration, the static access point, the
// readings, then the request itself as the worker runs it.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "src/time/SntpEndPoint.h"
#include "src/util/DateTime.h"

namespace Quillmere {

class UnbiasedTime : public engine::Behaviour {
public:
    enum class TimeStatus : std::int32_t {
        Uninitialized = 0,
        Updating = 1,
        Failed = 2,
        Success = 3
    };

    // The outcome of one request.
    struct TimeData {
        UnbiasedTime::TimeStatus TimeStatus = UnbiasedTime::TimeStatus::Uninitialized;
        bool ConfidenceIsHigh = false;  // a server answered
        // UTC ticks to adopt; absent when the clock goes on from its present base.
        std::optional<std::int64_t> NetworkTicks;
        // When NetworkTicks was the time, on the monotonic counter: the clock adopts it advanced
        // by however long it waited since.
        std::chrono::steady_clock::time_point ReceivedAt;
    };

    // What a request works from, copied when it starts so that the worker shares nothing.
    struct TimeRequest {
        std::string ntpServer;
        std::uint16_t ntpPort = 0;
        std::int32_t maxRetry = 0;
        float timeoutSeconds = 0;
        std::int64_t lastNetworkTicks = 0;
    };

    static constexpr std::uint16_t NTP_PORT = 123;

    // The configuration a new clock starts with. Instance() builds its clock from these, so the
    // app (or a test) sets them before the first read.
    struct Settings {
        std::string ntpServer = "pool.ntp.org";
        std::uint16_t ntpPort = NTP_PORT;
        std::int32_t maxRetry = 3;
        float timeoutSeconds = 5.0f;
        std::int64_t intervalTicks = 640'000'000;
    };

    // Handlers get (Status is Success, Now). Adding and removing swap the whole list atomically,
    // so any thread may subscribe; the clock raises it on the main thread.
    class TimeReceiveEvent {
    public:
        using Handler = std::function<void(bool, DateTime)>;

        // Returns the id that removes the handler again.
        std::uint64_t AddListener(Handler handler);
        void RemoveListener(std::uint64_t id);
        int GetListenerCount() const;
        TimeReceiveEvent& operator+=(Handler handler) {
            AddListener(std::move(handler));
            return *this;
        }

    private:
        friend class UnbiasedTime;
        struct Entry {
            std::uint64_t id;
            Handler handler;
        };
        using List = std::vector<Entry>;

        void Invoke(bool success, DateTime now) const;

        std::atomic<std::shared_ptr<const List>> list_;
        std::atomic<std::uint64_t> nextId_{0};
    };

    UnbiasedTime();

    std::string ntpServer;
    std::uint16_t ntpPort;
    std::int32_t maxRetry;
    float timeoutSeconds;
    std::int64_t intervalTicks;
    TimeReceiveEvent onTimeReceive;

    // While Status is Uninitialized, creates the "UnbiasedTimeManager" object that carries the
    // clock and survives scene loads; the clock's Awake starts the first request.
    static UnbiasedTime& Instance();
    static TimeStatus Status() { return status_; }
    static void SetDefaultSettings(Settings settings);
    static const Settings& DefaultSettings();
    // Status back to Uninitialized, the instance and the default settings forgotten.
    static void ResetForTests();
    // Workers that have not ended yet, cancelled ones included.
    static int RunningRequests() { return runningRequests_.load(); }

    bool ConfidenceIsHigh() const { return confidenceIsHigh_; }
    DateTime Now() const { return now_; }
    DateTime UtcNow() const { return utcNow_; }
    std::int64_t RefreshInterval() const;
    void SetRefreshInterval(std::int64_t seconds);
    std::int64_t TimeTicks() const;
    // Engine run time (whole seconds, in ticks) and network time of the last adoption.
    std::int64_t lastGameTicks() const { return lastGameTicks_; }
    std::int64_t lastNetworkTicks() const { return lastNetworkTicks_; }

    void Initialize();
    // Starts a request, or applies the running one if it has finished.
    void GetTime();
    static DateTime GetLocalDateTime(std::int64_t ticks);

    // One request from start to end, as the worker runs it: host lookup, then up to maxRetry
    // attempts over the addresses in turn. Every way of failing, a lookup that finds nothing and
    // a reply that is not a server's answer included, ends Failed; it never throws. Once `cancel`
    // is set no further attempt starts and a running one gives up its wait.
    static TimeData GetTimeFromNTP(const TimeRequest& request,
                                   const std::atomic<bool>* cancel = nullptr);
    // The attempts alone, over a list that is already known.
    static TimeData GetTimeFromNTP(const TimeRequest& request,
                                   const std::vector<SntpAddress>& addresses,
                                   const std::atomic<bool>* cancel = nullptr);

    void Awake() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

private:
    // What the clock and the worker of one request share. The worker writes `result`, then sets
    // `done`; the clock reads `result` only after it has seen `done`.
    struct TimeTask {
        std::atomic<bool> done{false};
        std::atomic<bool> cancelled{false};
        TimeData result;
    };

    std::int64_t UnscaledTicks() const;
    // Run time since the last request ended; the next one is due once it exceeds the interval.
    std::int64_t TicksSinceLastUpdate() const { return UnscaledTicks() - lastRequestEndTicks_; }
    void SetNow(DateTime date);
    void StartRequest();
    void ApplyTaskResult();
    void CancelRequest();

    static inline UnbiasedTime* instance_ = nullptr;
    static inline TimeStatus status_ = TimeStatus::Uninitialized;
    static inline std::atomic<int> runningRequests_{0};

    std::int64_t lastGameTicks_ = 0;
    std::int64_t lastNetworkTicks_ = 0;
    std::int64_t lastRequestEndTicks_ = 0;
    DateTime now_;
    DateTime utcNow_;
    bool confidenceIsHigh_ = false;
    std::shared_ptr<TimeTask> getTimeTask_;
};

}  // namespace Quillmere

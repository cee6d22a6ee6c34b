#include "src/time/UnbiasedTime.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "src/time/NetworkTimeUtility.h"

namespace Quillmere {
namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, kTicksPerSecond>>;

UnbiasedTime::Settings& Defaults() {
    static UnbiasedTime::Settings settings;
    return settings;
}

// What every way of failing ends with: the device clock when no network time was ever adopted,
// otherwise nothing, so that the clock runs on from the time it has.
UnbiasedTime::TimeData Failure(std::int64_t lastNetworkTicks) {
    UnbiasedTime::TimeData data;
    data.TimeStatus = UnbiasedTime::TimeStatus::Failed;
    if (lastNetworkTicks == 0) {
        data.NetworkTicks = DateTime::UtcNow().Ticks();
        data.ReceivedAt = std::chrono::steady_clock::now();
    }
    return data;
}

bool Cancelled(const std::atomic<bool>* cancel) {
    return cancel && cancel->load(std::memory_order_relaxed);
}

}  // namespace

std::uint64_t UnbiasedTime::TimeReceiveEvent::AddListener(Handler handler) {
    // Ids start at 1, because the counter is raised before it is read.
    const std::uint64_t id = ++nextId_;
    std::shared_ptr<const List> current = list_.load();
    std::shared_ptr<const List> next;
    do {
        auto copy = current ? std::make_shared<List>(*current) : std::make_shared<List>();
        // The handler is copied, not moved, because a failed exchange reloads current and runs
        // this body again.
        copy->push_back({id, handler});
        next = std::move(copy);
    } while (!list_.compare_exchange_weak(current, next));
    return id;
}

void UnbiasedTime::TimeReceiveEvent::RemoveListener(std::uint64_t id) {
    std::shared_ptr<const List> current = list_.load();
    std::shared_ptr<const List> next;
    do {
        if (!current) return;
        auto copy = std::make_shared<List>();
        copy->reserve(current->size());
        for (const Entry& e : *current) {
            if (e.id != id) copy->push_back(e);
        }
        // Equal sizes mean the id was not in the list, so nothing is swapped.
        if (copy->size() == current->size()) return;
        next = std::move(copy);
    } while (!list_.compare_exchange_weak(current, next));
}

int UnbiasedTime::TimeReceiveEvent::GetListenerCount() const {
    const std::shared_ptr<const List> current = list_.load();
    return current ? static_cast<int>(current->size()) : 0;
}

void UnbiasedTime::TimeReceiveEvent::Invoke(bool success, DateTime now) const {
    // Handlers run over the list as it stood here; one added or removed during the loop counts
    // from the next Invoke.
    const std::shared_ptr<const List> snapshot = list_.load();
    if (!snapshot) return;
    for (const Entry& e : *snapshot)
        e.handler(success, now);
}

UnbiasedTime::UnbiasedTime()
    : ntpServer(Defaults().ntpServer),
      ntpPort(Defaults().ntpPort),
      maxRetry(Defaults().maxRetry),
      timeoutSeconds(Defaults().timeoutSeconds),
      intervalTicks(Defaults().intervalTicks) {}

UnbiasedTime& UnbiasedTime::Instance() {
    // Status decides, not the pointer: StartRequest moves it off Uninitialized and OnDestroy puts
    // it back.
    if (status_ == TimeStatus::Uninitialized) {
        engine::GameObject& go = engine::GameObject::Create("UnbiasedTimeManager");
        UnbiasedTime& clock = go.AddComponent<UnbiasedTime>();
        engine::Object::DontDestroyOnLoad(go);
        instance_ = &clock;
    }
    return *instance_;
}

void UnbiasedTime::SetDefaultSettings(Settings settings) {
    Defaults() = std::move(settings);
}

const UnbiasedTime::Settings& UnbiasedTime::DefaultSettings() {
    return Defaults();
}

void UnbiasedTime::ResetForTests() {
    status_ = TimeStatus::Uninitialized;
    instance_ = nullptr;
    Defaults() = Settings{};
}

std::int64_t UnbiasedTime::RefreshInterval() const {
    return intervalTicks / kTicksPerSecond;
}

void UnbiasedTime::SetRefreshInterval(std::int64_t seconds) {
    intervalTicks = seconds * kTicksPerSecond;
}

std::int64_t UnbiasedTime::TimeTicks() const {
    // With a base adopted at 12 s of run time, a reading at 20 s gives that base plus 80,000,000
    // ticks.
    return lastNetworkTicks_ + UnscaledTicks() - lastGameTicks_;
}

std::int64_t UnbiasedTime::UnscaledTicks() const {
    // The cast comes before the multiplication, so 12.9 s gives 120,000,000 ticks and the clock
    // moves in whole seconds.
    return static_cast<std::int64_t>(engine::Time::unscaledTime()) * kTicksPerSecond;
}

DateTime UnbiasedTime::GetLocalDateTime(std::int64_t ticks) {
    return DateTime(ticks, DateTimeKind::Utc).ToLocalTime();
}

void UnbiasedTime::SetNow(DateTime date) {
    now_ = date.ToLocalTime();
    utcNow_ = date.ToUniversalTime();
}

void UnbiasedTime::Awake() {
    instance_ = this;
    SetNow(DateTime::UtcNow());
    Initialize();
}

void UnbiasedTime::OnDestroy() {
    CancelRequest();
    // A destroyed instance must not be handed out again; the next read builds a new one.
    if (instance_ != this) return;
    instance_ = nullptr;
    status_ = TimeStatus::Uninitialized;
}

void UnbiasedTime::Initialize() {
    GetTime();
}

void UnbiasedTime::Update() {
    // A running request is looked at every frame, so that its answer is adopted the frame after
    // it arrived; a new one waits for the interval, whether the last one was answered or not.
    if (getTimeTask_ || TicksSinceLastUpdate() > intervalTicks) GetTime();
    // Until a time has been adopted the device clock is the best there is.
    const std::int64_t ticks = lastNetworkTicks_ == 0 ? DateTime::UtcNow().Ticks() : TimeTicks();
    SetNow(DateTime(ticks, DateTimeKind::Utc));
}

void UnbiasedTime::OnApplicationFocus(bool focused) {
    if (focused) GetTime();
}

void UnbiasedTime::GetTime() {
    // A clock that did not start the running request (another instance did) has nothing to poll.
    if (status_ != TimeStatus::Updating || !getTimeTask_) {
        StartRequest();
        return;
    }
    if (getTimeTask_->done.load(std::memory_order_acquire)) ApplyTaskResult();
}

void UnbiasedTime::StartRequest() {
    CancelRequest();
    status_ = TimeStatus::Updating;
    const TimeRequest request{ntpServer, ntpPort, maxRetry, timeoutSeconds, lastNetworkTicks_};
    auto task = std::make_shared<TimeTask>();
    getTimeTask_ = task;
    ++runningRequests_;
    try {
        // Detached: neither a quit nor the clock's destruction may wait for a server that does
        // not answer. The worker keeps the shared state alive for as long as it needs it.
        std::thread([task, request] {
            task->result = GetTimeFromNTP(request, &task->cancelled);
            task->done.store(true, std::memory_order_release);
            --runningRequests_;
        }).detach();
    } catch (const std::exception&) {
        // No thread to run it on: the request ends as if no server had answered.
        --runningRequests_;
        task->result = Failure(request.lastNetworkTicks);
        task->done.store(true, std::memory_order_release);
    }
}

void UnbiasedTime::CancelRequest() {
    if (!getTimeTask_) return;
    getTimeTask_->cancelled.store(true, std::memory_order_relaxed);
    getTimeTask_.reset();
}

void UnbiasedTime::ApplyTaskResult() {
    const TimeData data = getTimeTask_->result;
    getTimeTask_.reset();
    status_ = data.TimeStatus;
    confidenceIsHigh_ = data.ConfidenceIsHigh;
    lastRequestEndTicks_ = UnscaledTicks();
    if (!data.NetworkTicks) return;
    // The answer was the time when it arrived; it has aged by the time it is looked at.
    const auto waited =
        std::chrono::duration_cast<Ticks>(std::chrono::steady_clock::now() - data.ReceivedAt);
    lastNetworkTicks_ = *data.NetworkTicks + std::max<std::int64_t>(waited.count(), 0);
    lastGameTicks_ = lastRequestEndTicks_;
    SetNow(DateTime(lastNetworkTicks_, DateTimeKind::Utc));
    if (onTimeReceive.GetListenerCount() > 0) {
        onTimeReceive.Invoke(status_ == TimeStatus::Success, now_);
    }
}

UnbiasedTime::TimeData UnbiasedTime::GetTimeFromNTP(const TimeRequest& request,
                                                    const std::atomic<bool>* cancel) {
    try {
        std::vector<SntpAddress> addresses;
        try {
            addresses = NetworkTimeUtility::GetHostIPs(request.ntpServer).get();
        } catch (...) {
            // A name that does not resolve leaves no address to try.
        }
        return GetTimeFromNTP(request, addresses, cancel);
    } catch (...) {
        return Failure(request.lastNetworkTicks);
    }
}

UnbiasedTime::TimeData UnbiasedTime::GetTimeFromNTP(const TimeRequest& request,
                                                    const std::vector<SntpAddress>& addresses,
                                                    const std::atomic<bool>* cancel) {
    for (std::int32_t i = 0; i < request.maxRetry && !addresses.empty(); ++i) {
        if (Cancelled(cancel)) break;
        const SntpEndPoint endPoint{addresses[static_cast<std::size_t>(i) % addresses.size()],
                                    request.ntpPort};
        std::optional<std::int64_t> ticks;
        try {
            ticks = NetworkTimeUtility::GetNetworkTime(&endPoint, request.timeoutSeconds, cancel);
        } catch (...) {
            // Lost, refused, or not a server's answer: not worth a report; the next one follows.
            continue;
        }
        if (!ticks) continue;
        TimeData data;
        data.TimeStatus = TimeStatus::Success;
        data.ConfidenceIsHigh = true;
        data.NetworkTicks = ticks;
        data.ReceivedAt = std::chrono::steady_clock::now();
        return data;
    }
    return Failure(request.lastNetworkTicks);
}

}  // namespace Quillmere

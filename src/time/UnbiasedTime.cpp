/*
 * Keeps time as a pair, the UTC ticks last adopted and the engine run time at that moment, so a
 * reading is the first plus the run time since. Awake starts a request; GetTime, also reached from
 * Update and on a focus gain, either starts one or polls the one running. The worker gets only a
 * copied TimeRequest, and its result comes back through the future to be applied by the polling
 * thread. Status and instance are static, hence shared between clocks, while the future belongs to
 * one clock.
 */
#include "src/time/UnbiasedTime.h"

#include <chrono>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "src/time/NetworkTimeUtility.h"

namespace Quillmere {
namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;

UnbiasedTime::Settings& Defaults() {
    static UnbiasedTime::Settings settings;
    return settings;
}

// What every way of failing ends with: the device clock when no network time was ever adopted,
// otherwise nothing, so that the clock runs on from the time it has.
UnbiasedTime::TimeData Failure(std::int64_t lastNetworkTicks) {
    UnbiasedTime::TimeData data;
    data.TimeStatus = UnbiasedTime::TimeStatus::Failed;
    // Zero doubles as the mark for no time adopted yet, as lastNetworkTicks_ starts at 0.
    if (lastNetworkTicks == 0) data.NetworkTicks = DateTime::UtcNow().Ticks();
    return data;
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
    // A destroyed instance must not be handed out again; the next read builds a new one.
    if (instance_ != this) return;
    instance_ = nullptr;
    status_ = TimeStatus::Uninitialized;
}

void UnbiasedTime::Initialize() {
    GetTime();
}

void UnbiasedTime::Update() {
    // The comparison is strict and run time counts whole seconds, so the default 640,000,000 ticks
    // (64 s) are first exceeded 65 s after an adoption.
    if (TicksSinceLastUpdate() > intervalTicks) GetTime();
    // Until a time has been adopted the device clock is the best there is.
    const std::int64_t ticks = lastNetworkTicks_ == 0 ? DateTime::UtcNow().Ticks() : TimeTicks();
    SetNow(DateTime(ticks, DateTimeKind::Utc));
}

void UnbiasedTime::OnApplicationFocus(bool focused) {
    if (focused) GetTime();
}

void UnbiasedTime::GetTime() {
    // A clock that did not start the running request (another instance did) has nothing to poll.
    if (status_ != TimeStatus::Updating || !getTimeTask_.valid()) {
        StartRequest();
        return;
    }
    // A wait of zero only asks for the state, so a slow server does not hold up the frame.
    if (getTimeTask_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        ApplyTaskResult();
    }
}

void UnbiasedTime::StartRequest() {
    status_ = TimeStatus::Updating;
    const TimeRequest request{ntpServer, ntpPort, maxRetry, timeoutSeconds, lastNetworkTicks_};
    try {
        // The async policy matters: a deferred task would never report ready to the zero wait in
        // GetTime.
        getTimeTask_ =
            std::async(std::launch::async, [request] { return GetTimeFromNTP(request); });
    } catch (const std::exception&) {
        // No thread to run it on: the request ends as if no server had answered.
        std::promise<TimeData> failed;
        failed.set_value(Failure(request.lastNetworkTicks));
        getTimeTask_ = failed.get_future();
    }
}

void UnbiasedTime::ApplyTaskResult() {
    TimeData data;
    try {
        // get() empties the future, so valid() turns false and the next GetTime starts a new
        // request; it also rethrows what the worker threw.
        data = getTimeTask_.get();
    } catch (...) {
        data = Failure(lastNetworkTicks_);
    }
    status_ = data.TimeStatus;
    confidenceIsHigh_ = data.ConfidenceIsHigh;
    // Without ticks the old base stays and no event is raised; a failure that carries the device
    // clock is adopted and raises the event with false.
    if (!data.NetworkTicks) return;
    lastNetworkTicks_ = *data.NetworkTicks;
    // Both halves of the base change together, since TimeTicks adds the run time passed since this
    // value.
    lastGameTicks_ = UnscaledTicks();
    SetNow(DateTime(*data.NetworkTicks, DateTimeKind::Utc));
    if (onTimeReceive.GetListenerCount() > 0) {
        onTimeReceive.Invoke(status_ == TimeStatus::Success, now_);
    }
}

UnbiasedTime::TimeData UnbiasedTime::GetTimeFromNTP(const TimeRequest& request) {
    try {
        std::vector<SntpAddress> addresses;
        try {
            addresses = NetworkTimeUtility::GetHostIPs(request.ntpServer).get();
        } catch (...) {
            // A name that does not resolve leaves no address to try.
        }
        return GetTimeFromNTP(request, addresses);
    } catch (...) {
        return Failure(request.lastNetworkTicks);
    }
}

UnbiasedTime::TimeData UnbiasedTime::GetTimeFromNTP(const TimeRequest& request,
                                                    const std::vector<SntpAddress>& addresses) {
    for (std::int32_t i = 0; i < request.maxRetry && !addresses.empty(); ++i) {
        // Attempts go round the list: two addresses and maxRetry 3 try indexes 0, 1, 0. The limit
        // covers the whole list, not each address.
        const SntpEndPoint endPoint{addresses[static_cast<std::size_t>(i) % addresses.size()],
                                    request.ntpPort};
        std::optional<std::int64_t> ticks;
        try {
            ticks = NetworkTimeUtility::GetNetworkTime(&endPoint, request.timeoutSeconds);
        } catch (...) {
            continue;  // a lost or refused attempt is not worth a report; the next one follows
        }
        if (!ticks) continue;
        TimeData data;
        data.TimeStatus = TimeStatus::Success;
        data.ConfidenceIsHigh = true;
        data.NetworkTicks = ticks;
        return data;
    }
    return Failure(request.lastNetworkTicks);
}

}  // namespace Quillmere

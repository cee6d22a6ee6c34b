/*
 * Runs the upload worker and stands between it and the main thread. The worker exists exactly
 * while the SDK is started, so a null worker_ is the test for "stopped" throughout. Events go to
 * the worker, while clearing and inspection can also open the queue file directly. Log messages
 * travel the other way: the worker collects them and DeliverMessages writes them out during later
 * calls. Each stop must therefore deliver them before the worker is destroyed, or they are lost.
 */
#include "src/analytics/deltadna/client/Client.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <filesystem>
#include <limits>
#include <random>

#include "engine/core/Application.h"
#include "src/analytics/deltadna/client/CurrencyMinorUnits.h"
#include "src/analytics/deltadna/client/EventQueue.h"
#include "src/analytics/deltadna/client/HttpPoster.h"
#include "src/analytics/deltadna/client/UploadWorker.h"
#include "src/analytics/deltadna/client/internal/EventJson.h"
#include "src/core/Settings.h"
#include "src/util/DevLog.h"

namespace Quillmere::ddna {
namespace {

constexpr LogLevel kDefaultLevel = LogLevel::WARNING;
// Relaxed access is enough because the level guards no other data.
std::atomic<LogLevel> g_level{kDefaultLevel};

// The comparison relies on LogLevel's values rising with severity: at the default WARNING, DEBUG
// and INFO text is discarded here.
void Write(LogLevel level, std::string_view text) {
    if (level < Client::loggingLevel()) return;
    switch (level) {
        case LogLevel::DEBUG:
        case LogLevel::INFO:
            DevLog::Log(Client::LOG_CATEGORY, text);
            break;
        case LogLevel::WARNING:
            DevLog::LogWarning(Client::LOG_CATEGORY, text);
            break;
        case LogLevel::ERROR:
            DevLog::LogError(Client::LOG_CATEGORY, text);
            break;
    }
}

// The generator is seeded once per process and shared by all clients, so each start draws the next
// id from it.
std::string NewSessionId() {
    static std::mt19937_64 random(std::random_device{}());
    return EventJson::NewUuid(random);
}

// A timeout of 5000 ms is cut to 2000 and a negative one becomes 0. The steady clock keeps the
// wait right when the system time is changed.
std::chrono::steady_clock::time_point FlushDeadline(std::chrono::milliseconds timeout) {
    return std::chrono::steady_clock::now() +
           std::clamp(timeout, std::chrono::milliseconds(0), Client::kMaxFlushWait);
}

}  // namespace

Client& Client::Instance() {
    static Client client;
    return client;
}

Client::Client() {
    // Subscribing here also makes the application's signals outlive the shared instance.
    pauseListener_ =
        engine::Application::pauseChanged().AddListener([this](bool paused) { OnPause(paused); });
    quitListener_ = engine::Application::quitting().AddListener([this] { OnQuit(); });
}

Client::~Client() {
    engine::Application::pauseChanged().RemoveListener(pauseListener_);
    engine::Application::quitting().RemoveListener(quitListener_);
    // The log may be gone at the process's end: the worker's last messages are dropped.
    worker_.reset();
}

// A queue size of 0 or less becomes 1; without the max, a negative value would turn into a huge
// unsigned one. The interval is read in seconds, so 0.25 becomes 250 ms. Fields not set here keep
// Config's defaults.
Client::Config Client::ConfigFromSettings(const Settings& settings) {
    Config config;
    config.collectUrl = settings.GetString("analytics", "collectUrl");
    config.maxQueuedEvents =
        static_cast<std::size_t>(std::max(1, settings.GetInt("analytics", "maxQueuedEvents")));
    config.uploadInterval = std::chrono::milliseconds(std::llround(
        static_cast<double>(settings.GetFloat("analytics", "uploadIntervalSeconds")) * 1000.0));
    config.queuePath = engine::Application::persistentDataPath() + "/analytics-queue.sqlite3";
    return config;
}

// A running worker keeps the options Start copied for it, whereas flushTimeout is read from
// config_ at each flush.
void Client::Configure(Config config) {
    config_ = std::move(config);
}

void Client::SetLoggingLevel(LogLevel level) {
    Call("SetLoggingLevel " + std::to_string(static_cast<int>(level)));
    g_level.store(level, std::memory_order_relaxed);
}

LogLevel Client::loggingLevel() {
    return g_level.load(std::memory_order_relaxed);
}

void Client::StartSDK() {
    Call("StartSDK");
    if (worker_) {
        Write(LogLevel::WARNING, "The SDK has already been started");
        return;
    }
    Start();
    Write(LogLevel::INFO, "Started");
}

void Client::StopSDK() {
    Call("StopSDK");
    if (!worker_) return;
    Stop(true);
    Write(LogLevel::INFO, "Stopped");
}

void Client::ClearPersistentData() {
    Call("ClearPersistentData");
    DeliverMessages();
    // While the worker runs, the clearing is left to it, as it is the one writing to the queue. A
    // stopped client opens the file itself, and a missing file means there is nothing to clear.
    if (worker_) {
        worker_->Clear();
        return;
    }
    const std::string path = QueuePath();
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return;
    try {
        EventQueue(path).ClearEvents();
    } catch (const std::exception& e) {
        Write(LogLevel::ERROR, e.what());
    }
}

void Client::StopTrackingMe() {
    Call("StopTrackingMe");
    DeliverMessages();
    // A stopped client still delivers the request: the worker runs for this one flush.
    if (!worker_) Start();
    // Queued before Stop so that the flush inside Stop tries to upload it. If that does not finish
    // within the flush timeout, the request stays in the queue.
    worker_->ForgetMe(std::chrono::system_clock::now());
    Stop(true);
    Write(LogLevel::INFO, "Stopped tracking this player");
}

void Client::RecordEvent(const GameEvent& event) {
    DeliverMessages();
    // Call makes the same test; testing here too avoids building the string for every event in the
    // game.
    if (keepCallLog_) Call("RecordEvent " + event.name());
    if (!worker_) {
        ++droppedWhileStopped_;
        Write(LogLevel::WARNING, "Event '" + event.name() + "' dropped: the SDK is not started");
        return;
    }
    // Wall-clock time, since it dates the event, unlike the steady clock used for deadlines.
    worker_->Record(event, std::chrono::system_clock::now());
}

void Client::RecordEvent(const Transaction& transaction) {
    DeliverMessages();
    if (keepCallLog_) Call("RecordEvent transaction");
    if (!worker_) {
        ++droppedWhileStopped_;
        Write(LogLevel::WARNING,
              "Transaction '" + transaction.name() + "' dropped: the SDK is not started");
        return;
    }
    worker_->Record(transaction, std::chrono::system_clock::now());
}

// USD has 2 places, so 12.345 becomes 1235. An amount of 30000000 USD would be 3000000000 cents,
// above the 32-bit limit of 2147483647, so it is clamped and logged. Being static, it works
// without a started client.
std::int32_t Client::ConvertCurrency(const std::string& currencyCode, const Decimal& amount) {
    const std::optional<int> places = CurrencyMinorUnits::Places(currencyCode);
    if (!places) {
        Write(LogLevel::ERROR, "Unknown currency code '" + currencyCode + "'; the amount is 0");
        return 0;
    }
    const CurrencyMinorUnits::Amount converted =
        CurrencyMinorUnits::InSmallestUnits(amount, *places);
    if (converted.clamped) {
        Write(LogLevel::ERROR, "The amount " + amount.ToString() + " " + currencyCode +
                                   " does not fit in 32 bits; recorded as " +
                                   std::to_string(converted.value));
    }
    return converted.value;
}

// Messages are delivered again after the wait so that those from this very upload are logged now.
// With no worker there is nothing to wait for and the result is true.
bool Client::Flush() {
    DeliverMessages();
    const bool done = SyncWorker(true);
    DeliverMessages();
    return done;
}

std::vector<std::string> Client::QueuedEvents() {
    SyncWorker(false);
    DeliverMessages();
    std::vector<std::string> events;
    const std::string path = QueuePath();
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return events;
    try {
        EventQueue queue(path);
        // In effect no limit. Half of the size_t range still fits a signed integer of the same
        // width.
        for (const EventQueue::Row& row : queue.Oldest(std::numeric_limits<std::size_t>::max() / 2))
            events.push_back(row.body);
    } catch (const std::exception& e) {
        Write(LogLevel::ERROR, e.what());
    }
    return events;
}

// Waits for pending writes without asking for an upload, so reading leaves the queued events in
// place. A missing file gives 0 without a log entry. The result type comes from the callable and
// must accept 0.
template <typename Read>
auto Client::ReadQueue(Read read) -> decltype(read(std::declval<EventQueue&>())) {
    SyncWorker(false);
    DeliverMessages();
    const std::string path = QueuePath();
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return 0;
    try {
        EventQueue queue(path);
        return read(queue);
    } catch (const std::exception& e) {
        Write(LogLevel::ERROR, e.what());
        return 0;
    }
}

std::size_t Client::QueuedCount() {
    return ReadQueue([](EventQueue& queue) { return queue.Count(); });
}

std::int64_t Client::DroppedCount() {
    return ReadQueue([](EventQueue& queue) { return queue.DroppedCount(); });
}

void Client::ResetForTests() {
    // Destroyed without Stop, so no flush is waited for and undelivered messages are dropped.
    worker_.reset();
    config_ = Config{};
    g_level.store(kDefaultLevel, std::memory_order_relaxed);
    droppedWhileStopped_ = 0;
    callLog_.clear();
    keepCallLog_ = true;
}

void Client::Call(std::string entry) {
    if (keepCallLog_) callLog_.push_back(std::move(entry));
}

// Callers check that worker_ is null first. The options are a snapshot with the queue path already
// resolved, and every start gets its own session id.
void Client::Start() {
    HttpPoster::InitializeLibrary();
    UploadWorker::Options options;
    options.collectUrl = config_.collectUrl;
    options.queuePath = QueuePath();
    options.maxQueuedEvents = config_.maxQueuedEvents;
    options.batchSize = config_.batchSize;
    options.uploadInterval = config_.uploadInterval;
    options.requestTimeout = config_.requestTimeout;
    options.retryInitialDelay = config_.retryInitialDelay;
    options.retryMaxDelay = config_.retryMaxDelay;
    worker_ = std::make_unique<UploadWorker>(std::move(options), NewSessionId());
}

void Client::Stop(bool flush) {
    if (!worker_) return;
    // The order matters: Sync needs a running worker, Stop may still leave messages, and
    // DeliverMessages can only fetch them while worker_ is set.
    if (flush) worker_->Sync(true, FlushDeadline(config_.flushTimeout));
    worker_->Stop();
    DeliverMessages();
    worker_.reset();
}

bool Client::SyncWorker(bool upload) {
    if (!worker_) return true;
    // The configured timeout applies to uploads; a wait for disk writes alone gets the full 2
    // seconds.
    return worker_->Sync(upload, FlushDeadline(upload ? config_.flushTimeout : kMaxFlushWait));
}

std::string Client::QueuePath() const {
    if (!config_.queuePath.empty()) return config_.queuePath;
    return engine::Application::persistentDataPath() + "/analytics-queue.sqlite3";
}

void Client::DeliverMessages() {
    if (!worker_ || !worker_->HasMessages()) return;
    for (const UploadWorker::LogMessage& message : worker_->TakeMessages())
        Write(message.level, message.text);
}

void Client::OnPause(bool paused) {
    // Flushes on entering the pause, as the app may not be resumed; coming back needs nothing.
    if (paused && worker_) Flush();
}

void Client::OnQuit() {
    // A client already stopped has flushed before, so quitting adds neither a wait nor a log line.
    if (!worker_) return;
    Stop(true);
    Write(LogLevel::INFO, "Stopped at quit");
}

}  // namespace Quillmere::ddna

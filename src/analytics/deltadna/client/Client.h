#pragma once
// The analytics client: records game events and transactions while it runs and delivers them to
// the collect server. The game reaches the single shared instance through Instance(); tests may
// make their own instances on their own queue files.
//
// Recording only copies the event into the worker's inbox (the main thread never waits on the
// disk or the network). The worker (see UploadWorker) keeps every event in a SQLite queue at
// `Config::queuePath` until the server has acknowledged it, so events survive a restart or a
// crash. The queue holds at most `maxQueuedEvents`; beyond that the oldest are dropped and
// counted. Without a collect URL events stay queued.
//
// Lifecycle: nothing runs before StartSDK, which starts the worker with the current
// configuration and a new session id. StopSDK, a pause and the app's quit flush: everything
// recorded is written, and one upload attempt of the queue is waited for at most
// `Config::flushTimeout` (never more than 2 s); a stop then drops any transfer still under way
// (the batch stays queued) and joins the worker. Events recorded while the client is stopped are
// dropped and counted.
//
// Forget-me: StopTrackingMe queues a "ddnaForgetMe" event for the player the queue knows, waits
// (bounded as above) for it to be uploaded, then stops. The request survives ClearPersistentData
// and the size bound; until delivered it waits in the queue for the next start. Afterwards the
// player gets a new id.
//
// Every operation is for the main thread, which also receives the worker's log messages: they
// go to the developer log (channel "DDNA") at the next call of the client, filtered by the
// logging level.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "src/analytics/deltadna/client/GameEvent.h"
#include "src/analytics/deltadna/client/LogLevel.h"
#include "src/analytics/deltadna/client/Product.h"
#include "src/analytics/deltadna/client/Transaction.h"
#include "src/numbers/Decimal.h"

namespace Quillmere {
class Settings;
}

namespace Quillmere::ddna {

class EventQueue;
class UploadWorker;

class Client {
public:
    static constexpr const char* LOG_CATEGORY = "DDNA";
    // The longest any flush keeps the main thread waiting.
    static constexpr std::chrono::milliseconds kMaxFlushWait{2000};

    struct Config {
        std::string collectUrl;  // where batches are posted; empty: nothing is uploaded
        // The queue file; empty: Application::persistentDataPath() + "/analytics-queue.sqlite3".
        std::string queuePath;
        std::size_t maxQueuedEvents = 5000;
        std::size_t batchSize = 100;  // events per request
        std::chrono::milliseconds uploadInterval{30000};
        std::chrono::milliseconds requestTimeout{10000};
        // After a failed upload: the first delay, doubled for every further failure up to the
        // longest delay.
        std::chrono::milliseconds retryInitialDelay{1000};
        std::chrono::milliseconds retryMaxDelay{300000};
        std::chrono::milliseconds flushTimeout = kMaxFlushWait;  // capped at kMaxFlushWait
    };

    // The app's client.
    static Client& Instance();

    Client();
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // The settings' "analytics" section, with the queue file in the app's data directory.
    static Config ConfigFromSettings(const Settings& settings);
    // Takes effect at the next StartSDK.
    void Configure(Config config);
    const Config& config() const { return config_; }

    // Messages below the level are not logged (process-wide, as the currency conversion logs
    // too). The default is WARNING.
    void SetLoggingLevel(LogLevel level);
    static LogLevel loggingLevel();

    bool HasStarted() const { return worker_ != nullptr; }
    void StartSDK();
    void StopSDK();
    // Empties the queue of events (forget-me requests stay) and the dropped count; the player id
    // stays, so that a later forget-me still names the player.
    void ClearPersistentData();
    void StopTrackingMe();

    void RecordEvent(const GameEvent& event);
    // Recorded as the event "transaction".
    void RecordEvent(const Transaction& transaction);

    // `amount` in the currency's smallest units (cents for USD, yen for JPY, fils for KWD),
    // rounded to the nearest unit with halves away from zero. An unknown currency code logs an
    // error and gives 0; an amount beyond the 32-bit range logs an error and is clamped.
    static std::int32_t ConvertCurrency(const std::string& currencyCode, const Decimal& amount);

    // Writes everything recorded and waits (bounded) for one upload attempt; true when that
    // finished in time. Does nothing while stopped.
    bool Flush();

    // Inspection, for tests: the queue's content after everything recorded has been written,
    // each event as the JSON text that is uploaded.
    std::vector<std::string> QueuedEvents();
    std::size_t QueuedCount();
    // Events the size bound dropped since the queue was last cleared.
    std::int64_t DroppedCount();
    // Events recorded while the client was stopped.
    std::int64_t DroppedWhileStoppedCount() const { return droppedWhileStopped_; }

    // The operations the analytics adapter called, in order ("SetLoggingLevel 3", "StartSDK",
    // "StopSDK", "ClearPersistentData", "StopTrackingMe", "RecordEvent <event name>"; a
    // transaction is "RecordEvent transaction"). Kept only after ResetForTests, so the game does
    // not collect them.
    const std::vector<std::string>& CallLog() const { return callLog_; }
    // Back to a fresh client that keeps a call log: stopped without waiting for uploads, default
    // configuration and logging level, counters at zero. The queue file is left as it is.
    void ResetForTests();

private:
    // Reads the queue file on the caller's thread once the worker has written what it holds; 0
    // (logged) when the file cannot be read.
    template <typename Read>
    auto ReadQueue(Read read) -> decltype(read(std::declval<EventQueue&>()));

    void Call(std::string entry);
    void Start();
    void Stop(bool flush);
    bool SyncWorker(bool upload);
    std::string QueuePath() const;
    void DeliverMessages();
    void OnPause(bool paused);
    void OnQuit();

    Config config_;
    std::unique_ptr<UploadWorker> worker_;
    std::int64_t droppedWhileStopped_ = 0;
    bool keepCallLog_ = false;
    std::vector<std::string> callLog_;
    std::uint64_t pauseListener_ = 0;
    std::uint64_t quitListener_ = 0;
};

}  // namespace Quillmere::ddna

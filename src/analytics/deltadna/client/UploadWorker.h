#pragma once
// The analytics client's worker thread. The main thread only hands it items through a short
// locked swap; the worker writes them to the durable queue and uploads the queue in batches:
//
//   POST <collectUrl>  {"eventList": [event, …]}   (the oldest events first)
//
// A batch is deleted only after a 2xx answer. Any other outcome (another status, no connection,
// a time-out) keeps it and waits before the next try: the first retry delay, doubled after every
// further failure up to the longest delay; a success goes back to the plain upload interval.
// A batch whose answer was lost may therefore arrive twice; its events keep their ids.
//
// Messages for the developer log are kept until the main thread collects them, since the log is
// the main thread's.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "src/analytics/deltadna/client/EventQueue.h"
#include "src/analytics/deltadna/client/GameEvent.h"
#include "src/analytics/deltadna/client/LogLevel.h"
#include "src/analytics/deltadna/client/Transaction.h"

namespace Quillmere::ddna {

class HttpPoster;

class UploadWorker {
public:
    using Clock = std::chrono::steady_clock;

    struct Options {
        std::string collectUrl;  // empty: nothing is uploaded
        std::string queuePath;
        std::size_t maxQueuedEvents = 5000;
        std::size_t batchSize = 100;
        std::chrono::milliseconds uploadInterval{30000};
        std::chrono::milliseconds requestTimeout{10000};
        std::chrono::milliseconds retryInitialDelay{1000};
        std::chrono::milliseconds retryMaxDelay{300000};
    };

    struct LogMessage {
        LogLevel level = LogLevel::INFO;
        std::string text;
    };

    UploadWorker(Options options, std::string sessionId);
    // Stops without waiting for uploads.
    ~UploadWorker();
    UploadWorker(const UploadWorker&) = delete;
    UploadWorker& operator=(const UploadWorker&) = delete;

    void Record(GameEvent event, std::chrono::system_clock::time_point time);
    void Record(Transaction transaction, std::chrono::system_clock::time_point time);
    // Asks the server to forget the player the queue knows; nothing happens for a queue that
    // never had a player. Later events belong to a new player id.
    void ForgetMe(std::chrono::system_clock::time_point time);
    // Removes every queued event handed over so far (but forget-me requests).
    void Clear();

    // Waits until everything handed over is in the file and, with `upload`, until one upload
    // attempt of what is queued is over (the retry delay does not hold it back), or until the
    // deadline. True when it finished in time.
    bool Sync(bool upload, Clock::time_point deadline);

    // Writes what was handed over, drops any transfer under way and joins the thread.
    void Stop();

    bool HasMessages() const { return hasMessages_.load(std::memory_order_acquire); }
    std::vector<LogMessage> TakeMessages();

private:
    struct Item {
        enum class Kind { Event, Transaction, ForgetMe, Clear, Sync };
        Kind kind = Kind::Event;
        std::variant<std::monostate, GameEvent, Transaction> payload;
        std::chrono::system_clock::time_point time;
        std::uint64_t sync = 0;
        bool upload = false;
        Clock::time_point deadline;
    };
    struct Flush {
        std::uint64_t sync = 0;
        Clock::time_point deadline;
    };
    struct Batch {
        std::int64_t first = 0;
        std::int64_t last = 0;
        std::size_t count = 0;
    };

    void Post(Item item);
    void Run();
    void Process(std::vector<Item>& items);
    void Write();
    void Upload(Clock::time_point now);
    void Finished(bool success, const std::string& outcome, Clock::time_point now);
    void Complete(std::uint64_t sync);
    void EndFlush();
    std::chrono::milliseconds WaitTime(Clock::time_point now) const;
    const std::string& UserId();
    void Message(LogLevel level, std::string text);

    const Options options_;
    const std::string sessionId_;

    // Shared with the main thread.
    std::mutex inboxMutex_;
    std::vector<Item> inbox_;
    bool stop_ = false;
    std::mutex doneMutex_;
    std::condition_variable doneChanged_;
    std::uint64_t done_ = 0;
    std::uint64_t nextSync_ = 0;  // main thread only
    std::mutex messagesMutex_;
    std::vector<LogMessage> messages_;
    std::atomic<bool> hasMessages_{false};
    std::unique_ptr<HttpPoster> poster_;  // Wake() is the one call from the main thread

    // The worker's own.
    std::unique_ptr<EventQueue> queue_;
    std::optional<std::string> userId_;
    std::vector<EventQueue::NewRow> pending_;
    std::mt19937_64 random_;
    std::optional<Batch> batch_;
    std::optional<Flush> flush_;
    Clock::time_point nextAttempt_;
    int failures_ = 0;

    std::thread thread_;
};

}  // namespace Quillmere::ddna

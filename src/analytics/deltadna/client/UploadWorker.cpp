/*
 * Turns recorded events into JSON, stores them in the EventQueue and posts them in batches, all on
 * one background thread. Callers only put items in inbox_ and wake the thread; Run() takes them in
 * one swap, Process() appends them to the file, and Upload() sends the oldest rows and deletes
 * them after a successful answer, so rows whose upload failed stay queued. Queue, batch, flush and
 * retry state are used on that thread without a lock; the inbox, the log messages and the sync
 * counter each have their own mutex.
 */
#include "src/analytics/deltadna/client/UploadWorker.h"

#include <algorithm>
#include <exception>

#include "src/analytics/deltadna/client/internal/EventJson.h"
#include "src/analytics/deltadna/client/HttpPoster.h"

namespace Quillmere::ddna {
namespace {

constexpr const char* kForgetMeEvent = "ddnaForgetMe";

// The longest the loop sleeps with nothing to do; a wake-up ends it sooner.
constexpr std::chrono::milliseconds kIdleWait{1000};

std::string BatchBody(const std::vector<EventQueue::Row>& rows) {
    std::string body = "{\"eventList\":[";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) body += ',';
        body += rows[i].body;
    }
    body += "]}";
    return body;
}

std::string Seconds(std::chrono::milliseconds delay) {
    const double seconds = static_cast<double>(delay.count()) / 1000.0;
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", seconds);
    return text;
}

}  // namespace

UploadWorker::UploadWorker(Options options, std::string sessionId)
    : options_(std::move(options)),
      sessionId_(std::move(sessionId)),
      poster_(std::make_unique<HttpPoster>()),
      random_(std::random_device{}()) {
    // Started in the body, when every member is initialized, because Run() uses them at once.
    thread_ = std::thread([this] { Run(); });
}

UploadWorker::~UploadWorker() {
    Stop();
}

void UploadWorker::Record(GameEvent event, std::chrono::system_clock::time_point time) {
    Item item;
    item.kind = Item::Kind::Event;
    item.payload = std::move(event);
    item.time = time;
    Post(std::move(item));
}

void UploadWorker::Record(Transaction transaction, std::chrono::system_clock::time_point time) {
    Item item;
    item.kind = Item::Kind::Transaction;
    item.payload = std::move(transaction);
    item.time = time;
    Post(std::move(item));
}

void UploadWorker::ForgetMe(std::chrono::system_clock::time_point time) {
    Item item;
    item.kind = Item::Kind::ForgetMe;
    item.time = time;
    Post(std::move(item));
}

void UploadWorker::Clear() {
    Item item;
    item.kind = Item::Kind::Clear;
    Post(std::move(item));
}

// Items that come after Stop() has set the flag are dropped silently. When the inbox already holds
// items, whoever posted the first one wakes the worker, so a second wake-up is skipped; a Sync
// item wakes it regardless, since a caller is waiting.
void UploadWorker::Post(Item item) {
    bool wake = false;
    {
        std::lock_guard lock(inboxMutex_);
        if (stop_) return;
        // One wake-up per burst: the worker takes everything that came meanwhile in one swap.
        wake = inbox_.empty() || item.kind == Item::Kind::Sync;
        inbox_.push_back(std::move(item));
    }
    if (wake) poster_->Wake();
}

// Waits until the worker has completed this request; false means the deadline passed first.
// Numbers rise with each call, so done_ at or beyond this one counts as finished. True does not
// mean that every event was uploaded: a failed upload completes the request too.
bool UploadWorker::Sync(bool upload, Clock::time_point deadline) {
    if (!thread_.joinable()) return true;
    Item item;
    item.kind = Item::Kind::Sync;
    item.sync = ++nextSync_;
    item.upload = upload;
    item.deadline = deadline;
    const std::uint64_t sync = item.sync;
    Post(std::move(item));
    std::unique_lock lock(doneMutex_);
    return doneChanged_.wait_until(lock, deadline, [&] { return done_ >= sync; });
}

// The flag is set under the inbox lock and Run() reads both together, so items posted earlier are
// still processed before the thread ends. A second call finds the thread joined and returns.
void UploadWorker::Stop() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(inboxMutex_);
        stop_ = true;
    }
    poster_->Wake();
    thread_.join();
}

std::vector<UploadWorker::LogMessage> UploadWorker::TakeMessages() {
    std::lock_guard lock(messagesMutex_);
    hasMessages_.store(false, std::memory_order_release);
    return std::exchange(messages_, {});
}

void UploadWorker::Message(LogLevel level, std::string text) {
    std::lock_guard lock(messagesMutex_);
    messages_.push_back({level, std::move(text)});
    hasMessages_.store(true, std::memory_order_release);
}

void UploadWorker::Run() {
    // Events left from an earlier session go out without waiting for the interval.
    nextAttempt_ = Clock::now() + options_.uploadInterval;
    // If the file can't be opened queue_ stays null and the loop goes on: Write() then reports its
    // events as lost and Sync requests complete without an upload.
    try {
        queue_ = std::make_unique<EventQueue>(options_.queuePath);
        userId_ = queue_->UserId();
        if (queue_->Count() > 0) nextAttempt_ = Clock::now();
    } catch (const std::exception& e) {
        Message(LogLevel::ERROR, std::string(e.what()) + "; events of this session are lost");
    }
    std::vector<Item> items;
    for (;;) {
        bool stopping = false;
        {
            std::lock_guard lock(inboxMutex_);
            items.swap(inbox_);
            stopping = stop_;
        }
        Process(items);
        items.clear();
        // Checked after Process(), so the last items have been handed to the file, but before
        // Upload(), so no new request starts.
        if (stopping) break;
        const Clock::time_point now = Clock::now();
        Upload(now);
        poster_->Wait(WaitTime(Clock::now()));
    }
    // Rows of an aborted batch were not deleted, so a later session finds them in the file;
    // EndFlush() frees a caller still waiting in Sync().
    poster_->Abort();
    EndFlush();
    queue_.reset();
}

void UploadWorker::Process(std::vector<Item>& items) {
    for (Item& item : items) {
        switch (item.kind) {
            case Item::Kind::Event: {
                const GameEvent& event = std::get<GameEvent>(item.payload);
                pending_.push_back(
                    {EventQueue::Kind::Event,
                     EventJson::Event(event.name(), EventJson::Params(event.params()), item.time,
                                      EventJson::NewUuid(random_), UserId(), sessionId_)
                         .dump()});
                break;
            }
            case Item::Kind::Transaction: {
                const Transaction& transaction = std::get<Transaction>(item.payload);
                pending_.push_back(
                    {EventQueue::Kind::Event,
                     EventJson::Event("transaction", EventJson::TransactionParams(transaction),
                                      item.time, EventJson::NewUuid(random_), UserId(), sessionId_)
                         .dump()});
                break;
            }
            case Item::Kind::ForgetMe:
                if (!userId_ || userId_->empty()) {
                    Message(LogLevel::INFO, "No player has been tracked here; nothing to forget");
                    break;
                }
                pending_.push_back(
                    {EventQueue::Kind::ForgetMe,
                     EventJson::Event(kForgetMeEvent, nlohmann::ordered_json::object(), item.time,
                                      EventJson::NewUuid(random_), *userId_, sessionId_)
                         .dump()});
                // Stored before the id is cleared, so a crash between the two steps can't leave
                // the id gone and the request unsaved.
                Write();
                // The request names the old id; anything tracked later must not join it again.
                userId_.reset();
                if (queue_) {
                    try {
                        queue_->SetUserId("");
                    } catch (const std::exception& e) {
                        Message(LogLevel::ERROR, e.what());
                    }
                }
                break;
            case Item::Kind::Clear:
                // Holds only events that aren't written yet; a forget-me request was written in
                // its own case and is kept.
                pending_.clear();
                // The batch under way may hold cleared events: it must not reach the server.
                if (batch_) {
                    poster_->Abort();
                    batch_.reset();
                }
                if (queue_) {
                    try {
                        queue_->ClearEvents();
                    } catch (const std::exception& e) {
                        Message(LogLevel::ERROR, e.what());
                    }
                }
                break;
            case Item::Kind::Sync:
                // Events posted ahead of the request must be in the file before it completes or
                // its upload reads the queue.
                Write();
                if (item.upload && !options_.collectUrl.empty() && queue_) {
                    // One flush is tracked at a time; the earlier one is completed so its caller
                    // isn't left waiting.
                    EndFlush();
                    flush_ = Flush{item.sync, item.deadline};
                    nextAttempt_ = Clock::now();
                } else {
                    Complete(item.sync);
                }
                break;
        }
    }
    // One append, and so one synced transaction, for what is left of the burst.
    Write();
}

// Creates the id on first use and again after a forget-me request. If saving it fails, the id
// still serves this session.
const std::string& UploadWorker::UserId() {
    if (!userId_ || userId_->empty()) {
        userId_ = EventJson::NewUuid(random_);
        if (queue_) {
            try {
                queue_->SetUserId(*userId_);
            } catch (const std::exception& e) {
                Message(LogLevel::ERROR, e.what());
            }
        }
    }
    return *userId_;
}

// pending_ is emptied whether or not the append worked, so a broken file costs events but doesn't
// make memory grow.
void UploadWorker::Write() {
    if (pending_.empty()) return;
    const std::size_t count = pending_.size();
    if (!queue_) {
        pending_.clear();
        Message(LogLevel::ERROR, std::to_string(count) + " events lost: the queue is not open");
        return;
    }
    try {
        const std::size_t dropped =
            queue_->Append(pending_, std::max<std::size_t>(1, options_.maxQueuedEvents));
        if (dropped > 0) {
            Message(LogLevel::WARNING,
                    "The queue holds at most " + std::to_string(options_.maxQueuedEvents) +
                        " events; dropped the " + std::to_string(dropped) + " oldest");
        }
    } catch (const std::exception& e) {
        Message(LogLevel::ERROR,
                std::string(e.what()) + "; " + std::to_string(count) + " events lost");
    }
    pending_.clear();
}

void UploadWorker::Upload(Clock::time_point now) {
    if (batch_) {
        if (std::optional<HttpPoster::Result> result = poster_->TakeResult()) {
            const std::string outcome =
                result->status != 0 ? "HTTP " + std::to_string(result->status) : result->error;
            Finished(result->success(), outcome, now);
        } else if (flush_ && now >= flush_->deadline) {
            // The caller stopped waiting; the transfer goes on as a plain upload.
            EndFlush();
        }
        return;
    }
    if (options_.collectUrl.empty() || !queue_ || now < nextAttempt_) return;
    std::vector<EventQueue::Row> rows;
    try {
        rows = queue_->Oldest(std::max<std::size_t>(1, options_.batchSize));
    } catch (const std::exception& e) {
        Message(LogLevel::ERROR, e.what());
        nextAttempt_ = now + options_.uploadInterval;
        EndFlush();
        return;
    }
    // An empty queue is what ends a flush that went well: each successful batch makes the next
    // attempt due at once until nothing is left.
    if (rows.empty()) {
        nextAttempt_ = now + options_.uploadInterval;
        EndFlush();
        return;
    }
    try {
        poster_->Start(options_.collectUrl, BatchBody(rows), options_.requestTimeout);
        // Reached only when Start() did not throw. Ids 5, 6 and 9 are kept as the range 5 to 9
        // with a count of 3; rows added meanwhile get higher ids and stay outside it.
        batch_ = Batch{rows.front().id, rows.back().id, rows.size()};
    } catch (const std::exception& e) {
        Finished(false, e.what(), now);
    }
}

void UploadWorker::Finished(bool success, const std::string& outcome, Clock::time_point now) {
    const std::size_t count = batch_ ? batch_->count : 0;
    if (success) {
        if (batch_) {
            try {
                queue_->Delete(batch_->first, batch_->last);
            } catch (const std::exception& e) {
                Message(LogLevel::ERROR, e.what());
            }
        }
        batch_.reset();
        failures_ = 0;
        Message(LogLevel::DEBUG, "Uploaded " + std::to_string(count) + " events");
        // More may be waiting: the next batch goes at once.
        nextAttempt_ = now;
        return;
    }
    batch_.reset();
    ++failures_;
    std::chrono::milliseconds delay = options_.retryInitialDelay;
    // Doubles once per failure after the first: from 2 s with a maximum of 60 s the delays are 2,
    // 4, 8, 16, 32 and then 60, as 64 is cut down. Stopping at the maximum also keeps a long run
    // of failures from overflowing the value.
    for (int i = 1; i < failures_ && delay < options_.retryMaxDelay; ++i)
        delay *= 2;
    delay = std::min(delay, options_.retryMaxDelay);
    nextAttempt_ = now + delay;
    Message(LogLevel::WARNING, "Upload of " + std::to_string(count) + " events failed (" + outcome +
                                   "); next try in " + Seconds(delay) + " s");
    // A flush doesn't wait for the retry; the rows stay queued.
    EndFlush();
}

void UploadWorker::EndFlush() {
    if (!flush_) return;
    Complete(flush_->sync);
    flush_.reset();
}

void UploadWorker::Complete(std::uint64_t sync) {
    {
        std::lock_guard lock(doneMutex_);
        // The maximum keeps done_ from going back when an older flush ends after a later request
        // has completed.
        done_ = std::max(done_, sync);
    }
    doneChanged_.notify_all();
}

std::chrono::milliseconds UploadWorker::WaitTime(Clock::time_point now) const {
    using std::chrono::duration_cast;
    using std::chrono::milliseconds;
    milliseconds wait = kIdleWait;
    if (flush_) wait = std::min(wait, duration_cast<milliseconds>(flush_->deadline - now));
    // nextAttempt_ is in the past while a batch is under way, so counting it in would make the
    // loop spin; the poster ends the wait itself when the transfer needs attention.
    if (batch_) return std::max(wait, milliseconds(0));
    if (!options_.collectUrl.empty() && queue_) {
        // Rounded up, so the loop does not wake a moment before the attempt is due.
        wait = std::min(wait, duration_cast<milliseconds>(nextAttempt_ - now) + milliseconds(1));
    }
    return std::max(wait, milliseconds(0));
}

}  // namespace Quillmere::ddna

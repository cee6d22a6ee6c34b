#pragma once
// The durable queue of recorded events: one SQLite file with the events' JSON text in the order
// they were recorded, the player's random user id, and how many events the size bound dropped.
// Writes are transactions with full sync, so an event that was appended survives a crash.
//
// Forget-me requests are rows of their own kind: the size bound never drops them and clearing
// the player's data keeps them, since they are what asks the server to delete that data.
//
// One connection per thread; any failure of the file throws std::runtime_error with SQLite's
// message.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace Quillmere::ddna {

class EventQueue {
public:
    enum class Kind : int { Event = 0, ForgetMe = 1 };
    struct Row {
        std::int64_t id = 0;
        std::string body;
    };
    struct NewRow {
        Kind kind = Kind::Event;
        std::string body;
    };

    // Opens the file, creating it and its tables when they are missing.
    explicit EventQueue(const std::string& path);
    ~EventQueue();
    EventQueue(const EventQueue&) = delete;
    EventQueue& operator=(const EventQueue&) = delete;

    // Appends the rows in one transaction, then drops the oldest events beyond `maxEvents`;
    // returns how many it dropped (they are added to the dropped count).
    std::size_t Append(const std::vector<NewRow>& rows, std::size_t maxEvents);
    // The oldest rows, at most `count`.
    std::vector<Row> Oldest(std::size_t count);
    // Removes the rows with ids from `first` to `last`.
    void Delete(std::int64_t first, std::int64_t last);
    // Removes every event but the forget-me requests and resets the dropped count.
    void ClearEvents();

    std::size_t Count();
    std::int64_t DroppedCount();

    std::optional<std::string> UserId();
    void SetUserId(const std::string& userId);

private:
    void Exec(const char* sql);
    [[noreturn]] void Fail(const char* what);
    std::optional<std::string> Meta(const char* key);
    void SetMeta(const char* key, const std::string& value);

    sqlite3* db_ = nullptr;
};

}  // namespace Quillmere::ddna

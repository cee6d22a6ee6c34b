/*
 * Keeps analytics rows in an SQLite file as an ordered queue: new rows get the highest ids,
 * reading starts at the lowest, and the caller removes a range of ids once it is done with them. A
 * small key/value table beside them holds the user id and the running count of dropped events.
 * Changes that touch several rows or both tables run in a WriteTransaction, so they take effect
 * together or not at all. Statements with parameters or results go through Prepare and Step, which
 * turn an SQLite failure into an exception.
 */
#include "src/analytics/deltadna/client/EventQueue.h"

#include <sqlite3.h>

#include <stdexcept>

#include "engine/prefs/SqlStatement.h"

namespace Quillmere::ddna {
namespace {

constexpr const char* kUserIdKey = "userID";
constexpr const char* kDroppedKey = "droppedEvents";

using engine::SqlStatement;

// Any failure of the file throws, with SQLite's message.
void Check(const SqlStatement& statement) {
    if (!statement.ok()) throw std::runtime_error("analytics queue: " + statement.message());
}

SqlStatement Prepare(sqlite3* db, const char* sql) {
    SqlStatement statement(db, sql);
    Check(statement);
    return statement;
}

// True while there is a row to read.
bool Step(SqlStatement& statement) {
    // The check comes before the result is returned, so false here means no row is left and never
    // a failed statement.
    const bool row = statement.Step();
    Check(statement);
    return row;
}

// Rolls back unless committed, so a failed write leaves the file as it was.
class WriteTransaction {
public:
    // IMMEDIATE takes the write lock at the start, so a competing writer is waited for here and
    // not after part of the work is done.
    explicit WriteTransaction(sqlite3* db) : db_(db) {
        if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("analytics queue: ") + sqlite3_errmsg(db_));
    }
    ~WriteTransaction() {
        // Runs on any exit without a commit, a failed COMMIT included, because committed_ is set
        // only after SQLite reports success.
        if (!committed_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;
    void Commit() {
        if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("analytics queue: ") + sqlite3_errmsg(db_));
        committed_ = true;
    }

private:
    sqlite3* db_;
    bool committed_ = false;
};

}  // namespace

EventQueue::EventQueue(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails; the message has to be read
        // from it before it is closed.
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("analytics queue: cannot open " + path + ": " + message);
    }
    // The worker and a reader of the file (the tests' inspection) may meet.
    sqlite3_busy_timeout(db_, 2000);
    // The destructor does not run for a constructor that throws, so the handle is closed here.
    try {
        Exec("PRAGMA journal_mode=WAL");
        Exec("PRAGMA synchronous=FULL");
        // AUTOINCREMENT keeps the ids of deleted rows from being used again, so id order stays
        // recording order and a range of ids read earlier can't later match a new row.
        Exec(
            "CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY AUTOINCREMENT, "
            "kind INTEGER NOT NULL, body TEXT NOT NULL)");
        Exec("CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL)");
    } catch (...) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

EventQueue::~EventQueue() {
    sqlite3_close(db_);
}

void EventQueue::Exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sql);
}

void EventQueue::Fail(const char* what) {
    throw std::runtime_error(std::string("analytics queue: ") + what + ": " + sqlite3_errmsg(db_));
}

std::size_t EventQueue::Append(const std::vector<NewRow>& rows, std::size_t maxEvents) {
    WriteTransaction transaction(db_);
    {
        SqlStatement insert = Prepare(db_, "INSERT INTO events(kind, body) VALUES(?, ?)");
        for (const NewRow& row : rows) {
            insert.Bind(1, static_cast<std::int64_t>(row.kind)).BindText(2, row.body);
            Step(insert);
            insert.Reset();
        }
    }
    std::int64_t events = 0;
    {
        SqlStatement count = Prepare(db_, "SELECT COUNT(*) FROM events WHERE kind = 0");
        if (Step(count)) events = count.Int(0);
    }
    std::size_t dropped = 0;
    if (events > static_cast<std::int64_t>(maxEvents)) {
        // With maxEvents 100 and 103 event rows the excess is 3, and the three lowest ids of kind
        // 0 go; forget-me rows are neither counted nor deleted.
        const std::int64_t excess = events - static_cast<std::int64_t>(maxEvents);
        SqlStatement drop = Prepare(db_,
                                    "DELETE FROM events WHERE id IN "
                                    "(SELECT id FROM events WHERE kind = 0 ORDER BY id LIMIT ?)");
        Step(drop.Bind(1, excess));
        // Read before SetMeta runs, as its upsert would replace the connection's change count.
        dropped = static_cast<std::size_t>(sqlite3_changes(db_));
        // The total is updated in the same transaction as the delete, so the two can't disagree
        // after a failure.
        const std::optional<std::string> before = Meta(kDroppedKey);
        SetMeta(kDroppedKey, std::to_string((before ? std::stoll(*before) : 0) +
                                            static_cast<std::int64_t>(dropped)));
    }
    transaction.Commit();
    return dropped;
}

std::vector<EventQueue::Row> EventQueue::Oldest(std::size_t count) {
    SqlStatement select = Prepare(db_, "SELECT id, body FROM events ORDER BY id LIMIT ?");
    select.Bind(1, static_cast<std::int64_t>(count));
    std::vector<Row> rows;
    while (Step(select))
        rows.push_back({select.Int(0), select.Bytes(1)});
    return rows;
}

void EventQueue::Delete(std::int64_t first, std::int64_t last) {
    SqlStatement remove = Prepare(db_, "DELETE FROM events WHERE id BETWEEN ? AND ?");
    // Both ends are included and ids missing from the range do no harm; a forget-me row inside it
    // goes as well.
    Step(remove.Bind(1, first).Bind(2, last));
}

void EventQueue::ClearEvents() {
    WriteTransaction transaction(db_);
    Exec("DELETE FROM events WHERE kind = 0");
    // With this row gone DroppedCount() reads 0; the user id's row stays.
    SqlStatement reset = Prepare(db_, "DELETE FROM meta WHERE key = ?");
    Step(reset.BindText(1, kDroppedKey));
    transaction.Commit();
}

std::size_t EventQueue::Count() {
    SqlStatement count = Prepare(db_, "SELECT COUNT(*) FROM events");
    return Step(count) ? static_cast<std::size_t>(count.Int(0)) : 0;
}

std::int64_t EventQueue::DroppedCount() {
    const std::optional<std::string> value = Meta(kDroppedKey);
    return value ? std::stoll(*value) : 0;
}

std::optional<std::string> EventQueue::UserId() {
    return Meta(kUserIdKey);
}

void EventQueue::SetUserId(const std::string& userId) {
    SetMeta(kUserIdKey, userId);
}

std::optional<std::string> EventQueue::Meta(const char* key) {
    SqlStatement select = Prepare(db_, "SELECT value FROM meta WHERE key = ?");
    select.BindText(1, key);
    if (!Step(select)) return std::nullopt;
    return select.Bytes(0);
}

void EventQueue::SetMeta(const char* key, const std::string& value) {
    SqlStatement upsert = Prepare(db_,
                                  "INSERT INTO meta(key, value) VALUES(?, ?) "
                                  "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    Step(upsert.BindText(1, key).BindText(2, value));
}

}  // namespace Quillmere::ddna

/*
 * Keeps preferences in a map in memory and writes the changes to an SQLite file when asked.
 * Opening checks the file, loads its rows into values_ and moves a damaged file aside to start
 * afresh; if no file can be used, db_ stays null and the map works alone. Getters read only the
 * map. Setters and deletes change the map at once and note the key in dirty_, or set cleared_ for
 * a full wipe. Save turns those notes into one transaction and forgets them only after the commit,
 * so a failed Save can be repeated.
 */
#include "engine/prefs/PrefsStore.h"

#include <sqlite3.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/prefs/SqlStatement.h"

namespace engine {
namespace {

// Written to the type column and compared on load; changing one would make existing rows of that
// type unreadable.
constexpr const char* kIntTag = "int";
constexpr const char* kFloatTag = "float";
constexpr const char* kStringTag = "string";

bool IsDamage(int rc) {
    // Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and
    // 779 & 0xff is 11, SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool SameValue(const std::variant<int, float, std::string>& a,
               const std::variant<int, float, std::string>& b) {
    // A change of type counts as a change even when the numbers agree, as with int 1 and float
    // 1.0.
    if (a.index() != b.index()) return false;
    // Bits, not ==: NaN equals itself here and -0 differs from +0, as the stored value does.
    if (const float* f = std::get_if<float>(&a)) {
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

// Does not follow links, so a dangling symlink still counts as present. False can also mean that
// the check failed, so callers must look at ec as well.
bool PathExists(const std::string& path, std::error_code& ec) {
    // A missing path is an answer, not an error, though the call reports it as one.
    const auto status = std::filesystem::symlink_status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found) {
        ec.clear();
        return false;
    }
    return !ec;
}

}  // namespace

PrefsStore::PrefsStore(std::string filePath) : path_(std::move(filePath)) {
    Open();
}

PrefsStore::~PrefsStore() {
    CloseConnection();
}

// Makes at most two attempts, the second only after a damaged file was moved away. Nothing is
// thrown for an unusable file: db_ is then null and the object still serves values from memory.
void PrefsStore::Open() {
    std::string reason;
    OpenResult result = TryOpen(reason);
    if (result == OpenResult::Damaged) {
        if (!MoveDamagedFileAside(reason)) return;
        result = TryOpen(reason);
        // A brand-new file that reads as damaged is not worth another round.
        if (result == OpenResult::Damaged) result = OpenResult::Unusable;
    }
    if (result == OpenResult::Unusable) {
        Debug::LogError("Cannot open the preferences file '" + path_ + "': " + reason +
                        "; preferences are kept in memory only");
    }
}

// On any result but Ok the connection is closed again and db_ is null, with the cause in reason.
PrefsStore::OpenResult PrefsStore::TryOpen(std::string& reason) {
    const auto giveUp = [&](OpenResult result, std::string why) {
        reason = std::move(why);
        // Closing would checkpoint the log into the damaged file and delete it; both are
        // evidence of what happened, so they go aside untouched.
        if (result == OpenResult::Damaged) {
            sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        }
        CloseConnection();
        return result;
    };
    const auto failed = [&](int rc) {
        // The message becomes a std::string argument before giveUp closes the connection that owns
        // the text.
        return giveUp(IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unusable,
                      sqlite3_errmsg(db_));
    };

    const int openResult =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite gives no handle only when it cannot allocate one, so the text must come from the
    // code. After other failures a handle exists and has to be closed, which giveUp does.
    if (db_ == nullptr) {
        reason = sqlite3_errstr(openResult);
        return OpenResult::Unusable;
    }
    if (openResult != SQLITE_OK) return giveUp(OpenResult::Unusable, sqlite3_errmsg(db_));
    // Lets later calls return the detailed codes that IsDamage cuts down to their primary part.
    sqlite3_extended_result_codes(db_, 1);
    // Makes SQLite wait this long for another connection's lock before it reports busy.
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // SQLite may quietly open a write-protected file read-only despite the flag; found here, it
    // fails at once and not at the first Save.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        return giveUp(OpenResult::Unusable, "the file cannot be written");
    }

    {
        // Stops at the first problem found. A sound file gives the single row "ok"; any other text
        // counts as damage. The block ends the statement, and with it its read, before the journal
        // mode is changed.
        SqlStatement check(db_, "PRAGMA integrity_check(1)");
        if (!check.Step()) return failed(check.ok() ? SQLITE_DONE : check.failure());
        const std::string verdict = check.Bytes(0);
        if (verdict != "ok")
            return giveUp(OpenResult::Damaged, "integrity check failed: " + verdict);
    }

    {
        // The write-ahead log makes a commit one append plus fsync: a crash mid-Save leaves
        // either the old values or the new ones, never a mix.
        SqlStatement wal(db_, "PRAGMA journal_mode=WAL");
        if (!wal.Step()) return failed(wal.ok() ? SQLITE_DONE : wal.failure());
        const std::string mode = wal.Bytes(0);
        if (mode != "wal") {
            Debug::LogWarning("The preferences file '" + path_ + "' uses the '" + mode +
                              "' journal instead of a write-ahead log");
        }
    }

    // FULL syncs the log on every commit, so a saved value survives power loss, not only a
    // crash of the app. fullfsync matters only where plain fsync does not reach the disk (Apple).
    const int rc = sqlite3_exec(db_,
                                "PRAGMA synchronous=FULL; PRAGMA fullfsync=ON;"
                                "CREATE TABLE IF NOT EXISTS prefs ("
                                "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)",
                                nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failed(rc);

    const int loadResult = Load();
    // SQLITE_DONE is Load's success value. Rows read before a failure are dropped, so that neither
    // a second attempt nor memory-only use starts from half a file.
    if (loadResult != SQLITE_DONE) {
        values_.clear();
        return failed(loadResult);
    }
    return OpenResult::Ok;
}

// Fills values_ without marking anything dirty. A row is taken only when its tag and its storage
// class agree.
int PrefsStore::Load() {
    SqlStatement select(db_, "SELECT key, type, value FROM prefs");
    while (select.Step()) {
        std::string key = select.Bytes(0);
        const std::string type = select.Bytes(1);
        const SqlStatement::Storage storage = select.Type(2);
        const bool integer = storage == SqlStatement::Storage::Integer;
        const std::int64_t number = integer ? select.Int(2) : 0;
        // The range is checked before narrowing: an int row holding 3000000000 is ignored, not
        // wrapped to a negative number.
        if (type == kIntTag && integer && number >= INT_MIN && number <= INT_MAX) {
            values_.insert_or_assign(std::move(key), Value(static_cast<int>(number)));
        } else if (type == kFloatTag && integer && number >= 0 && number <= UINT32_MAX) {
            // Undoes the bit pattern written by Save: 1065353216 is 0x3F800000, which is 1.0f.
            const float value = std::bit_cast<float>(static_cast<std::uint32_t>(number));
            values_.insert_or_assign(std::move(key), Value(value));
        } else if (type == kStringTag && (storage == SqlStatement::Storage::Blob ||
                                          storage == SqlStatement::Storage::Text)) {
            values_.insert_or_assign(std::move(key), Value(select.Bytes(2)));
        } else {
            // Left in the file untouched: a later version of the app may know what it is.
            Debug::LogWarning("Ignoring the preference '" + key + "' in '" + path_ +
                              "': its stored type '" + type + "' is not one this build reads");
        }
    }
    // Step() returns false both at the end and on an error; ok() tells the two apart.
    return select.ok() ? SQLITE_DONE : select.failure();
}

// Returns true only once the path is free for a new file. On failure Open makes no second attempt
// and the store stays in memory.
bool PrefsStore::MoveDamagedFileAside(const std::string& reason) {
    const auto fail = [&](const std::string& why) {
        Debug::LogError("The preferences file '" + path_ + "' is damaged (" + reason +
                        ") and could not be moved aside: " + why +
                        "; preferences are kept in memory only");
        return false;
    };

    std::error_code ec;
    std::string target;
    // Takes the first free number, so with .corrupt-1 present the file becomes .corrupt-2. A
    // rename could otherwise replace an earlier damaged copy.
    for (int n = 1;; ++n) {
        target = path_ + ".corrupt-" + std::to_string(n);
        const bool taken = PathExists(target, ec);
        if (ec) return fail(ec.message());
        if (!taken) break;
    }
    std::filesystem::rename(path_, target, ec);
    if (ec) return fail(ec.message());
    // A log left beside the new file would be replayed into it; it belongs with the old one.
    for (const char* sidecar : {"-wal", "-journal"}) {
        if (!PathExists(path_ + sidecar, ec)) {
            if (ec) return fail(ec.message());
            continue;
        }
        // The suffix is kept after the new name, because SQLite finds a log by the database's name
        // plus that suffix.
        std::filesystem::rename(path_ + sidecar, target + sidecar, ec);
        if (ec) return fail(ec.message());
    }
    // The shared-memory file is only an index into the log, which SQLite can rebuild, so it is not
    // kept. Removing one that is not there is no error.
    std::filesystem::remove(path_ + "-shm", ec);
    if (ec) return fail(ec.message());

    Debug::LogError("The preferences file '" + path_ + "' is damaged (" + reason +
                    "); moved it to '" + target + "' and started a new one");
    return true;
}

// The statement belongs to the current connection, and the reference is good until
// CloseConnection.
SqlStatement& PrefsStore::Prepared(std::unique_ptr<SqlStatement>& statement, const char* sql) {
    // A statement that failed to prepare is tried again; one that failed a step was reset.
    if (!statement || !statement->ok()) statement = std::make_unique<SqlStatement>(db_, sql);
    return *statement;
}

void PrefsStore::CloseConnection() {
    // The cached statements go before their connection. sqlite3_close_v2 also copes with a
    // statement still alive, such as the check in TryOpen when it gives up, and finishes closing
    // once that is gone. The map and its pending changes are not touched.
    upsert_.reset();
    erase_.reset();
    if (db_ == nullptr) return;
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* value = std::get_if<int>(&it->second);
    // There is no conversion between types: a key stored as a float gives the default here, just
    // like a missing key.
    return value ? *value : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

void PrefsStore::SetInt(std::string_view key, int value) {
    Put(key, Value(value));
}

void PrefsStore::SetFloat(std::string_view key, float value) {
    Put(key, Value(value));
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    Put(key, Value(std::string(value)));
}

// Changes the map now and leaves the file to Save. Setting an equal value adds no mark, so it
// causes no write.
void PrefsStore::Put(std::string_view key, Value value) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else if (SameValue(it->second, value)) {
        // An earlier mark stays: after 1, 2, 1 without a Save the key is still dirty and 1 is
        // written again.
        return;
    } else {
        it->second = std::move(value);
    }
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

bool PrefsStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void PrefsStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    // A dirty key without a value is how Save knows to delete its row.
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

// The single flag replaces the marks for each key. Keys set afterwards are marked anew, and Save
// inserts them after the wipe. The wipe also takes rows that Load ignored.
void PrefsStore::DeleteAll() {
    values_.clear();
    dirty_.clear();
    cleared_ = true;
}

// Takes the write lock and gives it back without changing a row. It may wait for the busy timeout,
// and the answer holds only for that moment.
bool PrefsStore::CanCommit() {
    if (db_ == nullptr) return false;
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return true;
}

bool PrefsStore::Save() {
    // Without a connection the result is false even when nothing is pending, but only lost changes
    // are worth a log entry.
    const bool pending = cleared_ || !dirty_.empty();
    if (db_ == nullptr) {
        if (pending) {
            Debug::LogError("Cannot save preferences to '" + path_ +
                            "': the file could not be opened; the changes are kept in memory only");
        }
        return false;
    }
    if (!pending) return true;

    // IMMEDIATE takes the write lock now, so another writer shows up here and not halfway through
    // the changes.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return FailSave(sqlite3_errmsg(db_));
    }
    // Inside the transaction and ahead of the inserts, so a failure further down brings the old
    // rows back, and keys set after DeleteAll survive.
    if (cleared_ &&
        sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return FailSave(sqlite3_errmsg(db_));
    }
    // Prepared once per connection: a save of a few keys costs little more than its commit.
    SqlStatement& upsert =
        Prepared(upsert_, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)");
    if (!upsert.ok()) return FailSave(upsert.message());
    SqlStatement& erase = Prepared(erase_, "DELETE FROM prefs WHERE key = ?1");
    if (!erase.ok()) return FailSave(erase.message());

    for (const std::string& key : dirty_) {
        const auto it = values_.find(key);
        // The map's state at this moment decides, so a key set and deleted several times since the
        // last Save costs one statement.
        SqlStatement& statement = it == values_.end() ? erase : upsert;
        // SQLite refuses new bindings on a statement that has been stepped and not reset.
        statement.Reset();
        statement.BindText(1, key);
        if (it != values_.end()) {
            const Value& value = it->second;
            if (const int* i = std::get_if<int>(&value)) {
                statement.BindText(2, kIntTag).Bind(3, *i);
            } else if (const float* f = std::get_if<float>(&value)) {
                // The bit pattern, so that every float (NaN payloads, -0) comes back exactly.
                statement.BindText(2, kFloatTag).Bind(3, std::bit_cast<std::uint32_t>(*f));
            } else {
                statement.BindText(2, kStringTag).BindBlob(3, std::get<std::string>(value));
            }
        }
        if (!statement.Run()) {
            // The message is copied first, since the reset may change it. The reset then lets go
            // of the statement before FailSave rolls back.
            const std::string reason = statement.message();
            statement.Reset();
            return FailSave(reason);
        }
        statement.Reset();
    }

    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return FailSave(sqlite3_errmsg(db_));
    }
    // Only now are the notes dropped; each earlier exit leaves them for the next Save.
    dirty_.clear();
    cleared_ = false;
    // Counts real commits: a Save with nothing pending returned before this.
    ++commits_;
    return true;
}

bool PrefsStore::FailSave(const std::string& reason) {
    // Autocommit is off only while a transaction is open. It is on when BEGIN itself failed or
    // when SQLite has already rolled back, as it may on a full disk, and then there is nothing to
    // undo.
    if (sqlite3_get_autocommit(db_) == 0) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    Debug::LogError("Cannot save preferences to '" + path_ + "': " + reason +
                    "; the changes stay in memory for the next Save");
    return false;
}

}  // namespace engine

#pragma once
// A key-value store over one SQLite file. Everything is loaded at open and read from memory;
// Set/Delete change memory only, and Save commits every change since the last Save in one
// transaction. The store never throws: a damaged file is moved aside and replaced by a new one,
// and a location it cannot use leaves it working in memory only, each logged as an error.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "engine/prefs/SqlStatement.h"

struct sqlite3;

namespace engine {

class PrefsStore {
public:
    // How long a Save waits for another connection's write lock before it gives up.
    static constexpr int kBusyTimeoutMs = 2000;

    explicit PrefsStore(std::string filePath);
    // Closes without saving: the caller decides whether unsaved changes matter.
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // A key holds one value of one type; asking for another type gives the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Commits the changes since the last successful Save, durably. On failure the changes stay
    // in memory for the next attempt. Nothing to commit is a success without touching the file.
    bool Save();

    // Whether a Save could commit now: takes the file's write lock, waiting for it as Save does,
    // and lets it go again without changing anything. False for a store in memory only. For a
    // program that would rather not start than play a session it cannot keep.
    bool CanCommit();

    // False when the file could not be opened: values then live only as long as the store.
    bool isPersistent() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }
    // Transactions Save has committed since the store was opened: each is one durable write of
    // the file (a log append and its sync), which is what a save costs on a slow disk.
    std::uint64_t commits() const { return commits_; }

private:
    using Value = std::variant<int, float, std::string>;

    enum class OpenResult { Ok, Damaged, Unusable };

    void Open();
    OpenResult TryOpen(std::string& reason);
    // Reads every row into memory; SQLITE_DONE when all were read.
    int Load();
    bool MoveDamagedFileAside(const std::string& reason);
    void CloseConnection();
    void Put(std::string_view key, Value value);
    bool FailSave(const std::string& reason);
    SqlStatement& Prepared(std::unique_ptr<SqlStatement>& statement, const char* sql);

    std::string path_;
    sqlite3* db_ = nullptr;
    std::map<std::string, Value, std::less<>> values_;
    // What Save has to write: keys set or deleted since the last commit, and whether the whole
    // table was cleared first.
    std::set<std::string, std::less<>> dirty_;
    bool cleared_ = false;
    std::uint64_t commits_ = 0;
    std::unique_ptr<SqlStatement> upsert_;
    std::unique_ptr<SqlStatement> erase_;
};

}  // namespace engine

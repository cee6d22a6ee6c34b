/*
 * Wraps one SQLite statement from preparation to finalisation and folds its result codes into a
 * single remembered failure. Preparing, binding and stepping pass their codes to Note, which keeps
 * the first error; later binds and steps then do nothing until Reset. A row is bound, stepped with
 * Step or Run, and read through the column getters while it is current.
 */
#include "engine/prefs/SqlStatement.h"

#include <sqlite3.h>

#include <utility>

namespace engine {

SqlStatement::SqlStatement(sqlite3* db, const char* sql) : db_(db) {
    const int result = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    prepared_ = result == SQLITE_OK && stmt_ != nullptr;
    // An empty text prepares to no statement at all; stepping it would be a misuse.
    Note(result == SQLITE_OK && !prepared_ ? SQLITE_MISUSE : result);
}

SqlStatement::~SqlStatement() {
    sqlite3_finalize(stmt_);
}

// The source gives up stmt_, so its destructor finalises null, which SQLite ignores.
SqlStatement::SqlStatement(SqlStatement&& other) noexcept
    : db_(other.db_),
      stmt_(std::exchange(other.stmt_, nullptr)),
      failure_(other.failure_),
      prepared_(std::exchange(other.prepared_, false)),
      message_(std::move(other.message_)) {}

void SqlStatement::Note(int result) {
    if (result == SQLITE_OK || result == SQLITE_ROW || result == SQLITE_DONE || failure_ != 0)
        return;
    failure_ = result;
    // Copied now, because a later call on the same connection replaces SQLite's message.
    message_ = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(result);
}

SqlStatement& SqlStatement::Bind(int index, std::int64_t value) {
    if (ok()) Note(sqlite3_bind_int64(stmt_, index, value));
    return *this;
}

SqlStatement& SqlStatement::BindText(int index, std::string_view text) {
    // Transient: the statement may outlive the caller's buffer until the next Reset.
    if (ok()) {
        Note(sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT,
                                 SQLITE_UTF8));
    }
    return *this;
}

SqlStatement& SqlStatement::BindBlob(int index, std::string_view bytes) {
    if (ok()) Note(sqlite3_bind_blob64(stmt_, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT));
    return *this;
}

bool SqlStatement::Step() {
    if (!ok()) return false;
    const int result = sqlite3_step(stmt_);
    Note(result);
    // The end of the rows also gives false, so a loop must check ok() afterwards to tell it from
    // an error.
    return result == SQLITE_ROW;
}

bool SqlStatement::Run() {
    if (!ok()) return false;
    const int result = sqlite3_step(stmt_);
    if (result == SQLITE_ROW) {
        Note(SQLITE_MISUSE);
        // Replaces the text Note took from SQLite, which does not describe this misuse.
        message_ = "the statement returned a row where none was expected";
        return false;
    }
    Note(result);
    return ok();
}

void SqlStatement::Reset() {
    // A failed preparation stays recorded: no reset can make it usable.
    if (!prepared_) return;
    sqlite3_reset(stmt_);
    // sqlite3_reset keeps bindings; without this, a parameter left unbound would reuse the
    // previous row's value.
    sqlite3_clear_bindings(stmt_);
    failure_ = 0;
    message_.clear();
}

SqlStatement::Storage SqlStatement::Type(int column) const {
    switch (sqlite3_column_type(stmt_, column)) {
        case SQLITE_INTEGER:
            return Storage::Integer;
        case SQLITE_FLOAT:
            return Storage::Float;
        case SQLITE_TEXT:
            return Storage::Text;
        case SQLITE_BLOB:
            return Storage::Blob;
        default:
            return Storage::Null;
    }
}

std::int64_t SqlStatement::Int(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

std::string SqlStatement::Bytes(int column) const {
    // Blob before bytes: asking for the length first could convert the value's encoding.
    const void* data = sqlite3_column_blob(stmt_, column);
    const int size = sqlite3_column_bytes(stmt_, column);
    // NULL and a zero-length blob both end here as an empty string; Type tells them apart.
    if (data == nullptr || size <= 0) return {};
    return std::string(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace engine

#pragma once
// A prepared statement on an SQLite connection, finalised with the object: the one statement
// wrapper of the engine's preferences and of every other SQLite file the app keeps.
//
// It never throws. Preparing, binding and stepping each report how they went, and the first
// failure is kept (with SQLite's message), so a caller can bind a whole row, step, and check once:
//
//     SqlStatement insert(db, "INSERT INTO t(a, b) VALUES(?1, ?2)");
//     insert.Bind(1, id).BindText(2, name);
//     if (!insert.Run()) return Fail(insert.message());
//
// A statement that failed is not stepped again. Reset() makes it ready for the next row, also
// after a failure.

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlStatement {
public:
    // How a column's value is stored in the row at hand.
    enum class Storage { Integer, Float, Text, Blob, Null };

    SqlStatement(sqlite3* db, const char* sql);
    ~SqlStatement();
    SqlStatement(SqlStatement&& other) noexcept;
    SqlStatement& operator=(SqlStatement&&) = delete;
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    // No failure so far: prepared, bound and stepped without error.
    bool ok() const { return failure_ == 0; }
    // SQLite's (extended) result code of the first failure, 0 while there is none.
    int failure() const { return failure_; }
    // SQLite's message for the first failure; empty while there is none.
    const std::string& message() const { return message_; }

    SqlStatement& Bind(int index, std::int64_t value);
    SqlStatement& BindText(int index, std::string_view text);
    SqlStatement& BindBlob(int index, std::string_view bytes);

    // Steps once: true with a row to read; false when the statement is done or has failed.
    bool Step();
    // Steps a statement that returns no rows; true when it completed.
    bool Run();
    // Ready for the next row: the bindings are cleared, and so is a failure of the last step.
    void Reset();

    Storage Type(int column) const;
    std::int64_t Int(int column) const;
    // The column's bytes exactly (text or blob), embedded NULs included.
    std::string Bytes(int column) const;

private:
    void Note(int result);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    int failure_ = 0;
    bool prepared_ = false;
    std::string message_;
};

}  // namespace engine

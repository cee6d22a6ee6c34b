/*
 * Runs a prepared-statement wrapper against a fresh in-memory SQLite database in each test. Values
 * bound to parameters, which count from 1, are read back by column, which count from 0. Binds
 * chain into Run for writes, while Step walks the rows of a query. Reset comes between two runs of
 * one statement, and it also clears a failed run so that the statement can be used again.
 */
#include "engine/prefs/SqlStatement.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

namespace {

using engine::SqlStatement;

struct SqlStatementTest : ::testing::Test {
    sqlite3* db = nullptr;
    SqlStatementTest() {
        EXPECT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
        // Extended codes are off by default on a connection. With them on, a duplicate key reports
        // SQLITE_CONSTRAINT_PRIMARYKEY instead of the plain SQLITE_CONSTRAINT.
        sqlite3_extended_result_codes(db, 1);
        // Column v has no declared type, so SQLite stores each value in the kind it was bound as.
        EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE t(k TEXT PRIMARY KEY NOT NULL, v)", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
    }
    // Statements are locals of the test body, so they are gone before this runs; sqlite3_close
    // refuses to close while prepared statements remain.
    ~SqlStatementTest() override { sqlite3_close(db); }
};

TEST_F(SqlStatementTest, RowsRoundTripTheirBytesAndStorageKinds) {
    // The explicit length of 4 keeps the embedded zero byte; without it the string would end after
    // "a".
    const std::string bytes("a\0b\xff", 4);
    {
        SqlStatement insert(db, "INSERT INTO t(k, v) VALUES(?1, ?2)");
        EXPECT_TRUE(insert.BindText(1, "blob").BindBlob(2, bytes).Run());
        insert.Reset();
        EXPECT_TRUE(insert.BindText(1, "int").Bind(2, -(std::int64_t(1) << 40)).Run());
        insert.Reset();
        // Reset clears the bindings: an unbound value is stored as NULL.
        EXPECT_TRUE(insert.BindText(1, std::string("te\0xt", 5)).Run());
    }
    SqlStatement select(db, "SELECT k, v FROM t ORDER BY rowid");
    ASSERT_TRUE(select.Step());
    EXPECT_EQ(select.Bytes(1), bytes);
    EXPECT_EQ(select.Type(1), SqlStatement::Storage::Blob);
    ASSERT_TRUE(select.Step());
    EXPECT_EQ(select.Int(1), -(std::int64_t(1) << 40));
    EXPECT_EQ(select.Type(1), SqlStatement::Storage::Integer);
    ASSERT_TRUE(select.Step());
    EXPECT_EQ(select.Bytes(0), std::string("te\0xt", 5));
    EXPECT_EQ(select.Type(1), SqlStatement::Storage::Null);
    EXPECT_FALSE(select.Step());
    EXPECT_TRUE(select.ok()) << "the end of the rows is not a failure";
}

TEST_F(SqlStatementTest, TheFirstFailureIsKeptAndStopsTheStatementUntilReset) {
    SqlStatement broken(db, "SELEC nonsense");
    EXPECT_FALSE(broken.ok());
    EXPECT_NE(broken.message().find("syntax error"), std::string::npos) << broken.message();
    EXPECT_FALSE(broken.Bind(1, 5).Step());
    broken.Reset();
    EXPECT_FALSE(broken.ok()) << "a statement that never prepared stays failed";

    SqlStatement insert(db, "INSERT INTO t(k, v) VALUES(?1, ?2)");
    ASSERT_TRUE(insert.BindText(1, "a").Bind(2, 1).Run());
    insert.Reset();
    // The same key again breaks the primary key; a later bind must not hide that.
    EXPECT_FALSE(insert.BindText(1, "a").Bind(2, 2).Run());
    EXPECT_EQ(insert.failure(), SQLITE_CONSTRAINT_PRIMARYKEY);
    EXPECT_NE(insert.message().find("UNIQUE"), std::string::npos) << insert.message();
    EXPECT_FALSE(insert.Bind(2, 3).Run());
    EXPECT_EQ(insert.failure(), SQLITE_CONSTRAINT_PRIMARYKEY);

    insert.Reset();
    EXPECT_TRUE(insert.ok());
    EXPECT_TRUE(insert.BindText(1, "b").Bind(2, 2).Run());

    EXPECT_FALSE(insert.Bind(7, 1).ok()) << "an index the statement does not have";
    SqlStatement rows(db, "SELECT k FROM t");
    EXPECT_FALSE(rows.Run()) << "Run is for statements that return no rows";
}

}  // namespace

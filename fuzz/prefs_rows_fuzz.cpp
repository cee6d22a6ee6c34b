// Feeds arbitrary rows to the preferences store: the fuzzer's bytes become rows of the prefs table
// (any key bytes, any type tag, any SQLite storage class and value), written by a plain SQLite
// connection the way another build or a damaged copy might have left them, or, now and then,
// become the whole file. The store must open without crashing, give exactly the values whose type
// tag and storage it reads (and the defaults for the rest), and keep them through a save and a
// reopen; a file that is not a database must be moved aside and replaced.

#include <sqlite3.h>
#include <unistd.h>

#include <bit>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include <fuzzer/FuzzedDataProvider.h>

#include "engine/core/Debug.h"
#include "engine/prefs/PrefsStore.h"

namespace {

namespace fs = std::filesystem;
using Value = std::variant<int, float, std::string>;

const fs::path& Folder() {
    static const fs::path folder = [] {
        const fs::path base =
            fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path dir = base / ("prefs_rows_fuzz_" + std::to_string(getpid()));
        fs::create_directories(dir);
        return dir;
    }();
    return folder;
}

[[noreturn]] void Fail(const char* what, const std::string& key) {
    std::fprintf(stderr, "%s (key of %zu bytes)\n", what, key.size());
    std::abort();
}

void Check(bool ok, const char* what, const std::string& key = {}) {
    if (!ok) Fail(what, key);
}

// The rows as the store must read them: the last row of each key, when its tag and storage are
// ones this build reads.
using Model = std::map<std::string, Value>;

void WriteRows(FuzzedDataProvider& input, const std::string& file, Model& model) {
    sqlite3* db = nullptr;
    Check(sqlite3_open(file.c_str(), &db) == SQLITE_OK, "cannot open the scratch database");
    Check(sqlite3_exec(db,
                       "PRAGMA synchronous=OFF; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, "
                       "type TEXT NOT NULL, value)",
                       nullptr, nullptr, nullptr) == SQLITE_OK,
          "cannot make the table");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)",
                       -1, &insert, nullptr);
    const int rows = input.ConsumeIntegralInRange(0, 12);
    for (int i = 0; i < rows && input.remaining_bytes() > 0; ++i) {
        const std::string key = input.ConsumeRandomLengthString(40);
        static const char* const kTags[] = {"int", "float", "string"};
        const std::string tag = input.ConsumeBool() ? kTags[input.ConsumeIntegralInRange(0, 2)]
                                                    : input.ConsumeRandomLengthString(8);
        sqlite3_bind_text64(insert, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        sqlite3_bind_text64(insert, 2, tag.data(), tag.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        std::optional<Value> expected;
        switch (input.ConsumeIntegralInRange(0, 4)) {
            case 0: {
                const std::int64_t number = input.ConsumeBool()
                                                ? input.ConsumeIntegral<std::int64_t>()
                                                : input.ConsumeIntegral<std::int32_t>();
                sqlite3_bind_int64(insert, 3, number);
                if (tag == "int" && number >= INT_MIN && number <= INT_MAX)
                    expected = Value(static_cast<int>(number));
                if (tag == "float" && number >= 0 && number <= UINT32_MAX)
                    expected = Value(std::bit_cast<float>(static_cast<std::uint32_t>(number)));
                break;
            }
            case 1:
                sqlite3_bind_double(insert, 3, input.ConsumeFloatingPoint<double>());
                break;
            case 2: {
                const std::string text = input.ConsumeRandomLengthString(64);
                sqlite3_bind_text64(insert, 3, text.data(), text.size(), SQLITE_TRANSIENT,
                                    SQLITE_UTF8);
                if (tag == "string") expected = Value(text);
                break;
            }
            case 3: {
                const std::string bytes = input.ConsumeRandomLengthString(64);
                sqlite3_bind_blob64(insert, 3, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
                if (tag == "string") expected = Value(bytes);
                break;
            }
            default:
                sqlite3_bind_null(insert, 3);
                break;
        }
        if (sqlite3_step(insert) == SQLITE_DONE) {
            if (expected) {
                model.insert_or_assign(key, *expected);
            } else {
                model.erase(key);
            }
        }
        sqlite3_reset(insert);
        sqlite3_clear_bindings(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

bool SameValue(const engine::PrefsStore& store, const std::string& key, const Value& value) {
    if (const int* i = std::get_if<int>(&value)) {
        return store.GetInt(key, *i ^ 1) == *i;
    }
    if (const float* f = std::get_if<float>(&value)) {
        const std::uint32_t bits = std::bit_cast<std::uint32_t>(*f);
        return std::bit_cast<std::uint32_t>(store.GetFloat(key, std::bit_cast<float>(~bits))) ==
               bits;
    }
    const std::string& text = std::get<std::string>(value);
    return store.GetString(key, text + "x") == text;
}

void CheckStore(const engine::PrefsStore& store, const Model& model) {
    for (const auto& [key, value] : model) {
        Check(store.HasKey(key), "a readable row is missing", key);
        Check(SameValue(store, key, value), "a row reads back as another value", key);
    }
}

void RemoveFiles() {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(Folder(), ignored))
        fs::remove(entry.path(), ignored);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Debug::SetWriteToStderr(false);
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(Folder(), ignored);
        });
        return true;
    }();
    (void)quiet;
    RemoveFiles();
    const std::string file = (Folder() / "prefs.sqlite3").string();
    FuzzedDataProvider input(data, size);
    Model model;
    const bool wholeFile = input.ConsumeIntegralInRange(0, 7) == 0;
    if (wholeFile) {
        const std::string bytes = input.ConsumeRemainingBytesAsString();
        std::ofstream(file, std::ios::binary) << bytes;
    } else {
        WriteRows(input, file, model);
    }

    {
        engine::PrefsStore store(file);
        Check(store.isPersistent(), "the store could not use its file");
        CheckStore(store, model);
        // A change of every readable key, saved: the next open must see the new values only.
        for (auto& [key, value] : model) {
            if (int* i = std::get_if<int>(&value)) {
                *i = *i == INT_MAX ? INT_MIN : *i + 1;
                store.SetInt(key, *i);
            } else if (float* f = std::get_if<float>(&value)) {
                *f = std::bit_cast<float>(std::bit_cast<std::uint32_t>(*f) ^ 1u);
                store.SetFloat(key, *f);
            } else {
                std::get<std::string>(value) += '\0';
                store.SetString(key, std::get<std::string>(value));
            }
        }
        Check(store.Save(), "the store could not save");
    }
    engine::PrefsStore reopened(file);
    CheckStore(reopened, model);
    return 0;
}

/*
 * Runs PrefsStore against real SQLite files: exact round trips, deletions, a killed process,
 * damaged files, a lock held elsewhere and unusable paths. A store keeps changes in memory until
 * Save commits them, so what was saved is checked by opening a new store, in some tests in a
 * forked child. Values cross from child to parent as short text descriptions through a pipe.
 * LogCapture shows which problems were reported.
 */
#include "engine/prefs/PrefsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Debug.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogType;
using engine::PrefsStore;
using quill::test::TempDir;

using Value = std::variant<int, float, std::string>;

struct Case {
    const char* name;
    std::string key;
    // The order of the variant's types matters: index 0 is int, 1 float and 2 string, and Describe
    // picks the getter by that number.
    Value value;
};

std::string Pattern(std::size_t size) {
    std::string s(size, '\0');
    // Gives the same bytes on each run, NULs and non-text included: index 0 gives 0, 1 gives 131,
    // 2 gives 6 and 7 gives 150. Without the i / 7 term the pattern would repeat every 256 bytes,
    // and a block that was lost or moved could go unnoticed.
    for (std::size_t i = 0; i < size; ++i)
        s[i] = static_cast<char>((i * 131 + i / 7) % 256);
    return s;
}

// Values that a careless conversion would change: the limits of int and float, text outside ASCII,
// an empty key. The string with NULs is built with an explicit length, because a plain C string
// would end at its first byte.
std::vector<Case> Cases() {
    return {
        {"largest int", "int.max", INT_MAX},
        {"smallest int", "int.min", INT_MIN},
        {"zero", "gold", 0},
        {"a tenth", "volume", 0.1f},
        {"negative zero", "float.negzero", -0.0f},
        {"smallest denormal", "float.denorm", std::numeric_limits<float>::denorm_min()},
        {"largest float", "float.max", std::numeric_limits<float>::max()},
        {"negative infinity", "float.inf", -std::numeric_limits<float>::infinity()},
        {"NaN with a payload", "float.nan", std::bit_cast<float>(0x7fc12345u)},
        {"empty string", "name.empty", std::string()},
        {"UTF-8 text", "name", std::string("Zoë · 名前 · 🗡")},
        {"bytes with NULs", "raw", std::string("\0a\0\xff\xfe end\0", 11)},
        {"5 MB save blob", "save", Pattern(5u << 20)},
        {"UTF-8 key", "clé·名前", 7},
        {"empty key", "", std::string("unnamed")},
    };
}

void Set(PrefsStore& store, const std::string& key, const Value& value) {
    // The variant holds exactly one type, so just one of these branches runs.
    if (const int* i = std::get_if<int>(&value)) store.SetInt(key, *i);
    if (const float* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
    if (const std::string* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
}

std::uint64_t Fnv1a(const std::string& s) {
    std::uint64_t h = 1469598103934665603ull;
    // The bytes must be unsigned: a signed 0xff would widen to all ones and flip the upper bits of
    // the hash too. The product wraps around at 64 bits, which is well defined for unsigned
    // numbers.
    for (unsigned char c : s)
        h = (h ^ c) * 1099511628211ull;
    return h;
}

// Floats by their bits and strings by size and hash, so that a mismatch reads in one line.
std::string Describe(const Value& value) {
    // Room for the longest text: 10 characters, up to 20 digits of size, 13 characters and 16 hash
    // digits make 59, plus the terminator.
    char buf[64];
    if (const int* i = std::get_if<int>(&value)) return "int " + std::to_string(*i);
    if (const float* f = std::get_if<float>(&value)) {
        // Comparing with == would not do: a NaN never equals itself, and -0.0 equals 0.0. By its
        // bits, negative zero reads 80000000.
        std::snprintf(buf, sizeof buf, "float bits %08x", std::bit_cast<std::uint32_t>(*f));
        return buf;
    }
    const std::string& s = std::get<std::string>(value);
    std::snprintf(buf, sizeof buf, "string of %zu bytes, hash %016llx", s.size(),
                  static_cast<unsigned long long>(Fnv1a(s)));
    return buf;
}

// What the store holds under the key, read with the getter of the expected type; defaults no
// stored value has reveal a value of another type.
std::string Describe(const PrefsStore& store, const std::string& key, std::size_t type) {
    // Asked first, because a getter answers a missing key with its default, which would look like
    // a value of the wrong type.
    if (!store.HasKey(key)) return "missing";
    // If the key holds a string where an int is expected, this reads "int -12345" and the
    // comparison fails with a telling message.
    if (type == 0) return Describe(Value(store.GetInt(key, -12345)));
    if (type == 1) return Describe(Value(store.GetFloat(key, -12345.0f)));
    return Describe(Value(store.GetString(key, "<default>")));
}

// The status is the raw value from waitpid, to be taken apart with WIFSIGNALED and the like. Zero
// means a normal exit with code 0.
struct ChildResult {
    std::string output;
    int status = 0;
};

// Runs the body in a forked process and returns what it printed and how it ended. SQLite's
// POSIX locks belong to a process and do not survive fork, so the caller holds no connection to
// the file the child opens.
ChildResult RunInChild(const std::function<std::string()>& body) {
    int fds[2];
    if (::pipe(fds) != 0) {
        ADD_FAILURE() << "pipe failed";
        return {};
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        // The child must not return into the test runner, or the remaining tests would run twice.
        // It leaves through _exit, which also skips exit handlers and the flushing of stdio
        // buffers copied from the parent.
        const std::string out = body();
        std::size_t done = 0;
        // A pipe may accept fewer bytes than offered, so the rest is sent in further rounds.
        while (done < out.size()) {
            const ssize_t n = ::write(fds[1], out.data() + done, out.size() - done);
            if (n <= 0) ::_exit(2);
            done += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    ChildResult result;
    char buf[4096];
    ssize_t n;
    // The read ends when no write end is open any more, which is why the parent closed its own
    // copy first. The pipe is emptied before waitpid: a child with more output than the pipe holds
    // would otherwise block while the parent waited for it.
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0)
        result.output.append(buf, buf + n);
    ::close(fds[0]);
    ::waitpid(pid, &result.status, 0);
    return result;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::set<std::string> Listing(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        const std::string size = entry.is_directory() ? "" : std::to_string(entry.file_size());
        // A file is listed with its size, such as "notes.txt:7", and a directory with a slash, so
        // a file that was added, removed, renamed or resized changes the set.
        names.insert(fs::relative(entry.path(), dir).string() +
                     (entry.is_directory() ? "/" : ":" + size));
    }
    return names;
}

TEST(PrefsStore, ValuesRoundTripExactlyInMemoryAndInAnotherProcess) {
    TempDir dir;
    const std::string path = (dir / "prefs.sqlite3").string();
    const std::vector<Case> cases = Cases();
    {
        PrefsStore store(path);
        ASSERT_TRUE(store.isPersistent());
        EXPECT_EQ(store.path(), path);
        for (const Case& c : cases)
            Set(store, c.key, c.value);
        // Reading starts only after all values are set, so a key that overwrote another one would
        // show.
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const std::size_t type = c.value.index();
            EXPECT_EQ(Describe(store, c.key, type), Describe(c.value));
            // A getter of another type returns its default and does not convert: the int 7 read as
            // a float gives 4.5 here, not 7.0.
            if (type != 0) {
                EXPECT_EQ(store.GetInt(c.key, 42), 42);
            }
            if (type != 1) {
                EXPECT_EQ(store.GetFloat(c.key, 4.5f), 4.5f);
            }
            if (type != 2) {
                EXPECT_EQ(store.GetString(c.key, "fallback"), "fallback");
            }
        }
        EXPECT_FALSE(store.HasKey("never.set"));
        EXPECT_EQ(store.GetInt("never.set", 9), 9);
        EXPECT_EQ(store.GetFloat("never.set", 2.5f), 2.5f);
        EXPECT_EQ(store.GetString("never.set", "none"), "none");
        ASSERT_TRUE(store.Save());
    }

    // The block above has closed the store, so the child gets its values from the file alone.
    const ChildResult child = RunInChild([&] {
        PrefsStore store(path);
        std::string out;
        for (const Case& c : cases) {
            out += std::string(c.name) + ": " + Describe(store, c.key, c.value.index()) + "\n";
        }
        return out;
    });
    std::string expected;
    for (const Case& c : cases)
        expected += std::string(c.name) + ": " + Describe(c.value) + "\n";
    // Checks that the child ended normally, so that a crash is reported as such and not just as
    // different output.
    EXPECT_EQ(child.status, 0);
    EXPECT_EQ(child.output, expected);
}

TEST(PrefsStore, DeletesAndTypeChangesReachTheFileButUnsavedChangesDoNot) {
    TempDir dir;
    const std::string path = (dir / "prefs.sqlite3").string();
    {
        PrefsStore store(path);
        store.SetInt("gold", 5);
        store.SetString("name", "Ash");
        store.SetFloat("volume", 0.5f);
        ASSERT_TRUE(store.Save());

        store.DeleteKey("name");
        EXPECT_FALSE(store.HasKey("name"));
        EXPECT_EQ(store.GetString("name", "none"), "none");
        // A key holds one value of one type: the string replaces the int, and GetInt falls back to
        // its default.
        store.SetString("gold", "lots");
        EXPECT_EQ(store.GetInt("gold", -1), -1);
        EXPECT_EQ(store.GetString("gold"), "lots");
        ASSERT_TRUE(store.Save());
        // The store goes out of scope without a Save, and its destructor must not write this.
        store.SetInt("unsaved", 1);
    }
    {
        PrefsStore store(path);
        EXPECT_FALSE(store.HasKey("name"));
        EXPECT_FALSE(store.HasKey("unsaved"));
        EXPECT_EQ(store.GetString("gold"), "lots");
        EXPECT_EQ(store.GetFloat("volume"), 0.5f);

        // The deletion and the new key go out in the same Save and must keep their order: were
        // everything deleted last, level would be lost too.
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("gold"));
        store.SetInt("level", 3);
        ASSERT_TRUE(store.Save());
    }
    PrefsStore store(path);
    EXPECT_FALSE(store.HasKey("gold"));
    EXPECT_FALSE(store.HasKey("volume"));
    EXPECT_EQ(store.GetInt("level"), 3);
}

TEST(PrefsStore, KilledProcessKeepsWhatItSavedAndLosesOnlyTheRest) {
    TempDir dir;
    const std::string path = (dir / "prefs.sqlite3").string();
    // Far larger than one database page, so a save that reached the disk only in part would show.
    const std::string blob = Pattern(300 * 1024);
    const ChildResult child = RunInChild([&] {
        PrefsStore store(path);
        store.SetInt("gold", 120);
        store.SetFloat("volume", 0.25f);
        store.SetString("save", blob);
        // Code 3 marks a failed save; the signal check below then fails and prints the status.
        if (!store.Save()) ::_exit(3);
        // After the save come a change, a new key, a deletion and a replaced blob, one of each
        // kind that must not reach the file.
        store.SetInt("gold", 9999);
        store.SetInt("gems", 5);
        store.DeleteKey("volume");
        store.SetString("save", "half-written");
        ::kill(::getpid(), SIGKILL);
        // Not reached, but it gives the lambda the return type that RunInChild expects.
        return std::string();
    });
    ASSERT_TRUE(WIFSIGNALED(child.status) && WTERMSIG(child.status) == SIGKILL)
        << "child status " << child.status;

    LogCapture log;
    PrefsStore store(path);
    // What a killed process leaves behind must open as a healthy file, not be taken for a damaged
    // one.
    EXPECT_TRUE(log.messages(LogType::Error).empty());
    EXPECT_EQ(store.GetInt("gold"), 120);
    EXPECT_EQ(store.GetFloat("volume"), 0.25f);
    EXPECT_TRUE(store.GetString("save") == blob);
    EXPECT_FALSE(store.HasKey("gems"));
}

// Each kind of damage goes through the same steps: opening moves the file aside with one logged
// error, the fresh store works and can be saved, a second opening is quiet, and further damage
// gets the next free number.
TEST(PrefsStore, DamagedFileIsMovedAsideAndReplacedByAHealthyOne) {
    struct Damage {
        const char* name;
        std::function<void(const std::string&)> make;
    };
    const std::vector<Damage> damages = {
        {"not a database", [](const std::string& path) { WriteFile(path, Pattern(10000)); }},
        {"a database with a broken page",
         [](const std::string& path) {
             {
                 // The 300 keys make the file more than two pages long, so there is a whole second
                 // page to break.
                 PrefsStore store(path);
                 for (int i = 0; i < 300; ++i)
                     store.SetInt("key." + std::to_string(i), i);
                 ASSERT_TRUE(store.Save());
             }
             std::string bytes = ReadFile(path);
             ASSERT_GT(bytes.size(), 8192u);
             // Overwrites bytes 4096 to 8191 and leaves the start alone, so the file still begins
             // like a SQLite database and the damage has to be found further in.
             bytes.replace(4096, 4096, std::string(4096, '\xa5'));
             WriteFile(path, bytes);
         }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        TempDir dir;
        const std::string path = (dir / "prefs.sqlite3").string();
        damage.make(path);
        // Kept to show later that the file set aside still has the very bytes it was found with.
        const std::string damagedBytes = ReadFile(path);
        // A log left beside the new file would be replayed into it: it goes aside with the file.
        WriteFile(path + "-wal", "stale log");
        {
            LogCapture log;
            PrefsStore store(path);
            ASSERT_EQ(log.messages(LogType::Error).size(), 1u);
            EXPECT_TRUE(log.Contains("moved it to '" + path + ".corrupt-1'"));
            EXPECT_TRUE(store.isPersistent());
            // The second kind of damage did have this key, so its absence shows that the store
            // started empty.
            EXPECT_FALSE(store.HasKey("key.1"));
            store.SetInt("gold", 11);
            EXPECT_TRUE(store.Save());
            // Still the one error from opening: saving to the replacement reports nothing new.
            EXPECT_TRUE(log.messages(LogType::Error).size() == 1u);
        }
        EXPECT_TRUE(ReadFile(path + ".corrupt-1") == damagedBytes);
        EXPECT_EQ(ReadFile(path + ".corrupt-1-wal"), "stale log");
        {
            LogCapture log;
            PrefsStore store(path);
            EXPECT_TRUE(log.messages(LogType::Error).empty());
            EXPECT_EQ(store.GetInt("gold"), 11);
        }

        // A second damaged file must not overwrite the first one set aside.
        WriteFile(path, "garbage again, long enough to be read as a header............");
        LogCapture log;
        PrefsStore store(path);
        // The name ending in 1 is taken by the first file, so this one gets 2.
        EXPECT_TRUE(log.Contains("moved it to '" + path + ".corrupt-2'"));
        EXPECT_TRUE(ReadFile(path + ".corrupt-1") == damagedBytes);
    }
}

TEST(PrefsStore, SaveFailsWhileAnotherConnectionHoldsTheLockAndSucceedsAfter) {
    TempDir dir;
    const std::string path = (dir / "prefs.sqlite3").string();
    PrefsStore store(path);
    store.SetInt("gold", 10);
    ASSERT_TRUE(store.Save());

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // EXCLUSIVE takes the lock at once; a plain BEGIN would wait for the first statement that
    // needs it.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    LogCapture log;
    // Reports the lock even though the store has no changes waiting.
    EXPECT_FALSE(store.CanCommit());
    // Nothing to commit touches no file, so another writer cannot make it fail.
    EXPECT_TRUE(store.Save());
    store.SetInt("gold", 25);
    store.SetString("name", "Ash");
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(log.Contains("Cannot save preferences to '" + path + "': database is locked"));
    // A failed Save keeps the changes, both for reading and for another attempt.
    EXPECT_EQ(store.GetInt("gold"), 25);

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_TRUE(store.CanCommit());
    // Nothing was set again since the failure, so this writes the gold and the name that were
    // still waiting.
    EXPECT_TRUE(store.Save());

    PrefsStore reopened(path);
    EXPECT_EQ(reopened.GetInt("gold"), 25);
    EXPECT_EQ(reopened.GetString("name"), "Ash");
}

// Where no file can be opened, the store still works in memory but reports that it is not
// persistent, and each Save with changes fails with a message.
TEST(PrefsStore, UnusableLocationKeepsValuesInMemoryOnly) {
    struct Place {
        const char* name;
        std::function<std::string(const TempDir&)> make;
    };
    const std::vector<Place> places = {
        {"parent is a regular file",
         [](const TempDir& dir) {
             WriteFile(dir / "notes.txt", "keep me");
             return (dir / "notes.txt" / "prefs.sqlite3").string();
         }},
        {"path is a directory",
         [](const TempDir& dir) {
             fs::create_directory(dir / "prefs.sqlite3");
             WriteFile(dir / "prefs.sqlite3" / "inside", "keep me");
             return (dir / "prefs.sqlite3").string();
         }},
        {"parent does not exist",
         [](const TempDir& dir) { return (dir / "missing" / "prefs.sqlite3").string(); }},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        TempDir dir;
        const std::string path = place.make(dir);
        // Taken after the place is prepared and compared at the end: the store must not create,
        // move or replace anything, even where a directory sits at its path.
        const std::set<std::string> before = Listing(dir.path());

        LogCapture log;
        PrefsStore store(path);
        EXPECT_TRUE(log.Contains("Cannot open the preferences file '" + path + "'"));
        EXPECT_FALSE(store.isPersistent());
        EXPECT_FALSE(store.CanCommit());
        store.SetInt("gold", 3);
        EXPECT_EQ(store.GetInt("gold"), 3);
        // Cleared so that the next check can only match a message from Save, not one from opening.
        log.Clear();
        EXPECT_FALSE(store.Save());
        EXPECT_TRUE(log.Contains("Cannot save preferences to '" + path + "'"));
        EXPECT_EQ(Listing(dir.path()), before);
    }
}

}  // namespace

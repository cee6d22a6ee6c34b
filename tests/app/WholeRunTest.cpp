// Whole runs of the real binary with the built-in player, read back through the real stores: the
// preferences file (SQLite) and the encrypted save, exported and undone with the standard tools.
// Runs are short in game time and on the simulated clock, so the suite stays quick.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <sstream>

#include "ArenaProcess.h"
#include "src/persistence/AESEncryption.h"

namespace {

using namespace arena::test;
using ::testing::HasSubstr;
using ::testing::Not;
namespace fs = std::filesystem;

// The game's plain preferences entries, as integers; the encrypted store's own entries (their
// keys start with "_") are left out.
std::map<std::string, long long> PrefInts(const fs::path& file) {
    std::map<std::string, long long> out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return out;
    }
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, value FROM prefs WHERE type = 'int'", -1, &query, nullptr);
    while (query && sqlite3_step(query) == SQLITE_ROW) {
        const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
        if (key.rfind('_', 0) != 0) out[key] = sqlite3_column_int64(query, 1);
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
    return out;
}

// The lines the engine's log marks as failures.
std::vector<std::string> ErrorLines(const std::string& output) {
    std::vector<std::string> errors;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        for (const char* mark : {"Error: ", "Exception: ", "Assert: ", "arena: "}) {
            if (line.rfind(mark, 0) == 0) errors.push_back(line);
        }
    }
    return errors;
}

// A data folder the runs share, the settings with its key, and the way into the encrypted store.
class WholeRun : public ::testing::Test {
protected:
    quill::test::TempDir dir;
    std::string settings;
    std::string data;
    // Outside the consent zones: the runs are about the game, not the consent screen.
    ScopedEnv zone{"TZ", "Asia/Tokyo"};

    void SetUp() override {
        settings = OfflineSettings(dir);
        data = (dir / "data").string();
    }

    Outcome Play(std::vector<std::string> extra) const {
        std::vector<std::string> args = {"--headless", "--settings", settings, "--data-dir", data};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunArena(args);
    }

    std::map<std::string, long long> Prefs() const {
        return PrefInts(fs::path(data) / "prefs.sqlite3");
    }

    // The encrypted store's text, through an export and the standard tools.
    std::string StoredXml() const {
        const nlohmann::json json = ReadJson(settings);
        Quillmere::AESEncryption aes;
        EXPECT_TRUE(aes.LoadData(json["storage"]["key1"].get<std::string>(),
                                 json["storage"]["key2"].get<std::string>()));
        const SlotTools tools{dir, Hex(aes.encryption->key), Hex(aes.encryption->iv)};
        const Outcome exported =
            RunArena({"save", "export", "--data-dir", data, "--settings", settings});
        EXPECT_EQ(exported.exitCode, 0) << exported.output;
        return tools.Decode(exported.output.substr(0, exported.output.find('\n')));
    }

    // Whether the store holds an entry under `key`.
    bool Stores(const std::string& key) const {
        return StoredXml().find("<string>" + key + "</string>") != std::string::npos;
    }
};

// Upgrade names the summary uses, and the preference keys that hold their levels.
const std::pair<const char*, const char*> kUpgradeKeys[] = {{"Vitality", "MaxHealth"},
                                                            {"Sharpness", "Damage"},
                                                            {"Greed", "GoldDrop"},
                                                            {"Fortune", "PowerUpFrequency"}};

TEST_F(WholeRun, AFirstRunDiesShopsAndTheNextRunStartsWithWhatWasBought) {
    // A poor player, so that the first run ends soon: waves, a death, the end screen, the shop.
    const Outcome first =
        Play({"--bot-skill", "0", "--runs", "1", "--seed", "2", "--seconds", "300"});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_THAT(ErrorLines(first.output), ::testing::IsEmpty());
    const nlohmann::json one = Summary(first.output);
    EXPECT_EQ(one["runs"], 1);
    EXPECT_EQ(one["deaths"], 1);
    ASSERT_EQ(one["waves"].size(), 1u);
    EXPECT_GE(one["waves"][0].get<int>(), 1);
    EXPECT_GT(one["damageTaken"].get<double>(), 0);
    EXPECT_GT(one["damageDealt"].get<double>(), 0);
    EXPECT_GT(one["kills"]["horde"].get<int>(), 0);
    EXPECT_EQ(one["tutorialDone"], true);
    // The swarm's coins buy at least the cheapest level (100 gold).
    ASSERT_GE(one["goldEarned"].get<long long>(), 100) << first.output;
    EXPECT_GE(one["upgradesBought"].get<int>(), 1);
    EXPECT_GT(one["goldSpent"].get<long long>(), 0);
    EXPECT_EQ(one["gold"].get<long long>(),
              one["goldEarned"].get<long long>() - one["goldSpent"].get<long long>());

    // Closing the shop saved the levels and the gold left; the store counted the runs.
    std::map<std::string, long long> prefs = Prefs();
    EXPECT_EQ(prefs["Gold"], one["gold"].get<long long>());
    long long levels = 0;
    for (const auto& [name, key] : kUpgradeKeys) {
        EXPECT_EQ(prefs[key], one["upgrades"][name].get<int>()) << key;
        levels += prefs[key];
    }
    EXPECT_EQ(levels, one["upgradesBought"].get<int>());
    // The first run began with the tutorial, passed through the same input, and remembers it.
    EXPECT_EQ(one["tutorialShown"], true);
    EXPECT_GT(one["kills"]["other"].get<int>(), 0) << "the training enemies";
    EXPECT_EQ(prefs["TutorialDone"], 1);
    // The framework's version, the consent given on the way in and the game's version key.
    for (const char* key : {"CoreVersion", "UserConsent", "AnalyticsProperties", "LastAppVersion"})
        EXPECT_TRUE(Stores(key)) << key;

    // The next start: no tutorial, the bought levels and the gold as left.
    const Outcome second = Play({"--no-bot", "--seconds", "5"});
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_THAT(ErrorLines(second.output), ::testing::IsEmpty());
    const nlohmann::json two = Summary(second.output);
    EXPECT_EQ(two["scene"], "MainGame");
    EXPECT_EQ(two["tutorialShown"], false);
    EXPECT_EQ(two["tutorialDone"], true);
    EXPECT_EQ(two["gold"], one["gold"]);
    EXPECT_EQ(two["upgrades"], one["upgrades"]);
    EXPECT_EQ(Prefs()["Gold"], one["gold"].get<long long>());
    EXPECT_EQ(two["consent"], "Accepted") << "the answer given in the first run is kept";
}

TEST_F(WholeRun, TheSameSeedPlaysTheSameRunFrameForFrame) {
    const std::vector<std::string> args = {"--bot-skill", "1", "--seed", "5", "--seconds", "40"};
    const Outcome a = Play(args);
    ASSERT_EQ(a.exitCode, 0) << a.output;
    // A fresh folder for the second, so that both start from nothing.
    fs::remove_all(data);
    const Outcome b = Play(args);
    ASSERT_EQ(b.exitCode, 0) << b.output;
    const nlohmann::json x = Summary(a.output), y = Summary(b.output);
    EXPECT_EQ(x, y);
    EXPECT_EQ(x["traceHash"], y["traceHash"]);
    EXPECT_GT(x["dodges"].get<int>() + x["dashes"].get<int>(), 0) << "the bot played";
}

// Ten seeded runs at each skill, a few at a time: none logs an error, each gets past the first
// wave, and the table of waves reached is kept with the results.
TEST(WholeRuns, TenSeededRunsAtEachSkillEndCleanly) {
    quill::test::TempDir dir;
    const std::string settings = OfflineSettings(dir);
    ScopedEnv zone("TZ", "Asia/Tokyo");
    constexpr int kSeeds = 10;
    constexpr int kAtOnce = 6;
    struct Job {
        int skill, seed;
        std::unique_ptr<BackgroundArena> run;
    };
    std::vector<Job> jobs;
    for (int skill = 0; skill <= 2; ++skill)
        for (int seed = 1; seed <= kSeeds; ++seed)
            jobs.push_back({skill, seed, nullptr});
    std::map<int, std::vector<int>> waves;
    for (std::size_t start = 0; start < jobs.size(); start += kAtOnce) {
        const std::size_t end = std::min(jobs.size(), start + kAtOnce);
        for (std::size_t k = start; k < end; ++k) {
            const std::string name =
                std::to_string(jobs[k].skill) + "-" + std::to_string(jobs[k].seed);
            jobs[k].run = std::make_unique<BackgroundArena>(
                std::vector<std::string>{
                    "--headless", "--settings", settings, "--data-dir",
                    (dir / ("data-" + name)).string(), "--bot-skill", std::to_string(jobs[k].skill),
                    "--seed", std::to_string(jobs[k].seed), "--runs", "1", "--seconds", "45"},
                (dir / ("out-" + name)).string());
            ASSERT_TRUE(jobs[k].run->started());
        }
        for (std::size_t k = start; k < end; ++k) {
            Job& job = jobs[k];
            SCOPED_TRACE("skill " + std::to_string(job.skill) + ", seed " +
                         std::to_string(job.seed));
            EXPECT_EQ(job.run->Wait(), 0);
            const std::string output = job.run->output();
            EXPECT_THAT(ErrorLines(output), ::testing::IsEmpty()) << output;
            const nlohmann::json summary = Summary(output);
            ASSERT_FALSE(summary["waves"].empty());
            EXPECT_GE(summary["waves"].back().get<int>(), 2);
            waves[job.skill].push_back(summary["waves"].back().get<int>());
        }
    }
    std::ostringstream table;
    double mean[3] = {};
    for (int skill = 0; skill <= 2; ++skill) {
        table << "skill " << skill << ":";
        for (int w : waves[skill]) {
            table << ' ' << w;
            mean[skill] += w;
        }
        mean[skill] /= static_cast<double>(waves[skill].size());
        table << "  (mean " << mean[skill] << ")\n";
    }
    std::cout << "waves reached per seed\n" << table.str();
    RecordProperty("waves", table.str());
}

// However a run ends, even killed outright, the next start finds the progress last saved: the
// preferences hold it, the store opens, and the warrior starts with it.
TEST_F(WholeRun, ARunKilledAtAnyMomentBootsAgainWithTheLastSavedProgress) {
    std::mt19937 draw(2024);
    std::uniform_int_distribution<int> afterMs(200, 4000);
    int afterAShop = 0;
    for (int attempt = 0; attempt < 5; ++attempt) {
        const int ms = afterMs(draw);
        SCOPED_TRACE("killed after " + std::to_string(ms) + " ms");
        BackgroundArena run(
            // Seeds whose poor player dies in its first waves, with the tutorial first and
            // without it, so that runs end and the shop saves.
            {"--headless", "--settings", settings, "--data-dir", data, "--bot-skill", "0", "--seed",
             Prefs()["TutorialDone"] == 1 ? "5" : "2", "--seconds", "100000"},
            (dir / "killed.txt").string());
        ASSERT_TRUE(run.started());
        if (attempt == 1) {
            // One kill comes shortly after the shop has saved new progress, whatever the
            // machine's speed; the others at a moment drawn at random.
            // Until a read shows a level bought (a read while the game writes may come back
            // empty, and the gold may be written before any shop).
            const auto before = Prefs();
            const auto saved = [&] {
                const auto now = Prefs();
                for (const auto& [name, key] : kUpgradeKeys) {
                    const auto at = now.find(key);
                    if (at != now.end() && at->second > 0 && now != before) return true;
                }
                return false;
            };
            for (int wait = 0; wait < 600 && !saved(); ++wait)
                usleep(100 * 1000);
            usleep(static_cast<useconds_t>(ms % 500) * 1000);
        } else {
            usleep(static_cast<useconds_t>(ms) * 1000);
        }
        run.Kill();

        const std::map<std::string, long long> saved = Prefs();
        const Outcome next = Play({"--no-bot", "--frames", "30", "--scene", "MainGame"});
        ASSERT_EQ(next.exitCode, 0) << next.output;
        EXPECT_THAT(next.output, Not(HasSubstr("could not be read")));
        EXPECT_THAT(ErrorLines(next.output), ::testing::IsEmpty()) << next.output;
        const nlohmann::json summary = Summary(next.output);
        EXPECT_EQ(summary["coreState"], "Initialized");
        const auto at = saved.find("Gold");
        EXPECT_EQ(summary["gold"].get<long long>(), at == saved.end() ? 0 : at->second);
        for (const auto& [name, key] : kUpgradeKeys) {
            const auto level = saved.find(key);
            EXPECT_EQ(summary["upgrades"][name].get<long long>(),
                      level == saved.end() ? 0 : level->second)
                << key;
        }
        // What the short run wrote back is what it read (a key never saved before reads 0).
        for (const auto& [key, value] : Prefs()) {
            const auto before = saved.find(key);
            EXPECT_EQ(value, before == saved.end() ? 0 : before->second) << key;
        }
        // A shop leaves levels bought (its gold may all be spent).
        for (const auto& [name, key] : kUpgradeKeys) {
            if (saved.count(key) && saved.at(key) > 0) {
                ++afterAShop;
                break;
            }
        }
        EXPECT_TRUE(Stores("CoreVersion"));
    }
    // Progress builds up from kill to kill (the data folder is kept), so the kills after the
    // first shop find its purchase saved.
    EXPECT_GT(afterAShop, 0);
}

}  // namespace

// Kills a process that saves again and again at random moments, and checks after each kill that
// the store still loads the last save the process was told had succeeded (or a later one).

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/core/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "src/persistence/AESEncryption.h"
#include "src/persistence/SecureStorage.h"
#include "tests/support/TestSupport.h"

namespace {

using Quillmere::SecureStorage;

SecureStorage MakeStore(const std::string& key1) {
    SecureStorage store;
    store.key1 = key1;
    return store;
}

// Saves forever, writing each counter value whose save succeeded to `ack`.
[[noreturn]] void SaveForever(const std::string& dataDir, const std::string& key1, int ack) {
    engine::Application::SetPersistentDataPath(dataDir);
    SecureStorage store = MakeStore(key1);
    store.Initialize();
    const std::string blob(20000, 'x');  // makes each commit take a while
    for (int i = store.GetInt("counter", 0) + 1;; ++i) {
        store.SetInt("counter", i);
        store.SetString("blob", blob + std::to_string(i));
        if (store.Save(true)) {
            if (write(ack, &i, sizeof i) != sizeof i) _exit(3);
        }
    }
}

TEST(SecureStorageCrash, KillingTheProcessMidSaveNeverLosesAnAcknowledgedSave) {
    quill::test::TempDir dir;
    const std::string key1 = Quillmere::AESEncryption::GenerateKeyMaterial("QuillArena");
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> delayUs(200, 40000);
    int lastAck = 0;
    for (int round = 0; round < 30; ++round) {
        engine::PlayerPrefs::Close();  // the child opens its own connection
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            SaveForever(dir.str(), key1, fds[1]);
        }
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        int value = 0;
        while (read(fds[0], &value, sizeof value) == sizeof value) lastAck = value;
        close(fds[0]);

        engine::Application::SetPersistentDataPath(dir.str());
        SecureStorage store = MakeStore(key1);
        store.Initialize();
        const int loaded = store.GetInt("counter", -1);
        if (lastAck > 0) {
            EXPECT_GE(loaded, lastAck) << "round " << round << ": an acknowledged save was lost";
        }
        if (loaded >= 0) {
            EXPECT_EQ(store.GetString("blob", ""), std::string(20000, 'x') + std::to_string(loaded))
                << "round " << round << ": the loaded slot is not one whole save";
        }
        lastAck = std::max(lastAck, loaded);
    }
    EXPECT_GT(lastAck, 0) << "no save ever completed; the kills came too early to test anything";
    engine::PlayerPrefs::Close();
}

}  // namespace

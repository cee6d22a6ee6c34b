// The app's boot, headless, as the executable runs it: settings, the framework's Core with its
// save store, the first scene (Core initialised), then the game scene up to its run being started.
// The splash's three-second wait is skipped by loading the game scene straight away, as
// `arena --scene MainGame` does. Each pass starts from a fresh data folder, so the save store is
// created rather than read; `stored` repeats the boot on a folder a previous boot saved into.
//
// Counters: `core_ms` from the first line of the boot to Core initialised, `run_ms` from there to
// the run started. The goal is at most 50 ms to Core initialised.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "content/Content.h"
#include "content/core/CoreAsset.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "src/core/Core.h"
#include "src/core/FrameworkSettings.h"
#include "src/core/Settings.h"
#include "src/game/GameController.h"
#include "src/persistence/AESEncryption.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Folder {
    fs::path path;
    Folder() {
        std::random_device rd;
        path = fs::temp_directory_path() / ("arena-boot-bench-" + std::to_string(rd()));
        fs::create_directories(path);
        const std::string mask = "BootBench";
        // The clock asks nobody (no retries to a closed local port), so the network stays out.
        std::ofstream(path / "settings.json")
            << R"({"clock": {"server": "127.0.0.1", "port": 9, "maxRetry": 0}, "storage": {"key1": ")"
            << Quillmere::AESEncryption::GenerateKeyMaterial(mask) << R"(", "key2": ")" << mask
            << R"("}})";
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// One boot; returns seconds to Core initialised and to the run started.
std::pair<double, double> Boot(const fs::path& folder) {
    const auto start = Clock::now();
    engine::Application::ResetForTests();
    engine::Application::SetPersistentDataPath(folder.string());
    const Quillmere::Settings settings = Quillmere::Settings::Load(folder / "settings.json");
    Quillmere::ApplyFrameworkSettings(settings);
    content::ConfigureCore(settings);
    double toCore = 0, toRun = 0;
    {
        engine::Runtime rt;
        content::RegisterAll(rt);
        engine::SceneManager::LoadScene(content::kFirstScene);
        const auto core = Clock::now();
        toCore = std::chrono::duration<double>(core - start).count();
        engine::SceneManager::LoadScene(content::kGameScene);
        rt.StepUntil(
            [] {
                const auto* gc = Quillmere::BaseGameController::gameController;
                return gc && gc->IsStarted();
            },
            10);
        toRun = std::chrono::duration<double>(Clock::now() - core).count();
        engine::Application::NotifyQuitting();
    }
    engine::PlayerPrefs::Close();
    return {toCore, toRun};
}

void Report(benchmark::State& state, double core, double run) {
    state.counters["core_ms"] = benchmark::Counter(core * 1000, benchmark::Counter::kAvgIterations);
    state.counters["run_ms"] = benchmark::Counter(run * 1000, benchmark::Counter::kAvgIterations);
}

void BM_BootFreshFolder(benchmark::State& state) {
    double core = 0, run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Folder folder;
        state.ResumeTiming();
        const auto [c, r] = Boot(folder.path);
        core += c;
        run += r;
    }
    Report(state, core, run);
}
BENCHMARK(BM_BootFreshFolder)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_BootStoredFolder(benchmark::State& state) {
    Folder folder;
    Boot(folder.path);
    double core = 0, run = 0;
    for (auto _ : state) {
        const auto [c, r] = Boot(folder.path);
        core += c;
        run += r;
    }
    Report(state, core, run);
}
BENCHMARK(BM_BootStoredFolder)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();

// The analytics work a frame does on the main thread: the play-time step (every frame; it should
// allocate nothing except in frames that reach a new minute) and recording an event with the
// client while tracking (the JSON, the queue file and the upload happen on the client's worker).
//
// Counters: `allocs/frame` over frames inside a minute, `allocs/minute` for a frame that reaches
// a new one; the record cost is the benchmark's time per iteration.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "bench/AllocationCounter.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "src/analytics/AnalyticsService.h"
#include "src/analytics/PlayTimeTracker.h"
#include "src/analytics/StandardProperties.h"
#include "src/analytics/deltadna/client/Client.h"
#include "src/analytics/deltadna/client/GameEvent.h"

namespace {

namespace fs = std::filesystem;

void BM_PlayTimeStep(benchmark::State& state) {
    engine::Runtime rt;
    Quillmere::AnalyticsService service({});
    service.Properties().CreateNewSaveData();
    Quillmere::PlayTimeTracker tracker(service.Handler(), service.Properties());
    constexpr float kFrame = 1.0f / 60.0f;
    tracker.Update(kFrame);  // minute 0 is reached in the first frame
    long long inside = 0, insideFrames = 0, minuteFrames = 0, atMinute = 0;
    for (auto _ : state) {
        const double before = service.Properties().SecondsPlayed();
        const long long a = bench::allocations.load();
        tracker.Update(kFrame);
        const long long made = bench::allocations.load() - a;
        if (static_cast<int>(service.Properties().SecondsPlayed()) / 60 != static_cast<int>(before) / 60) {
            atMinute += made;
            ++minuteFrames;
        } else {
            inside += made;
            ++insideFrames;
        }
    }
    state.counters["allocs/frame"] = insideFrames ? double(inside) / insideFrames : 0;
    state.counters["allocs/minute"] = minuteFrames ? double(atMinute) / minuteFrames : 0;
}
BENCHMARK(BM_PlayTimeStep)->Iterations(60 * 60 * 5);

void BM_RecordEventWhileTracking(benchmark::State& state) {
    std::random_device rd;
    const fs::path folder = fs::temp_directory_path() / ("arena-analytics-bench-" + std::to_string(rd()));
    fs::create_directories(folder);
    {
        Quillmere::ddna::Client client;
        Quillmere::ddna::Client::Config config;
        config.queuePath = (folder / "queue.sqlite3").string();
        config.maxQueuedEvents = 1'000'000;
        client.Configure(config);
        client.StartSDK();
        int minute = 0;
        for (auto _ : state) {
            Quillmere::ddna::GameEvent event("minutesPlayed");
            event.AddParam("minutesPassed", ++minute).AddParam("averageFPS", 59.5f);
            client.RecordEvent(event);
        }
        client.StopSDK();
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
}
BENCHMARK(BM_RecordEventWhileTracking)->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace

BENCHMARK_MAIN();

// The first run's lesson, headless, in the real game scene booted as the app boots it (a fresh
// data folder, so the tutorial runs): a frame of each taught phase with its hint up.
//
// BM_TutorialFrame/1: the dodge phase, the hand swiping down from the warrior over and over (its
// ripple at each press), the three training dummies standing by. BM_TutorialFrame/2: the dash
// phase after the taught dodge, the hand swiping up at the dummy. allocs/frame should be 0;
// per_frame is the frame's time. The fight phase is left out: its blows make damage numbers, new
// objects by design (see fight_bench's BM_FightFrameSwinging).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "bench/AllocationCounter.h"
#include "content/Content.h"
#include "content/core/CoreAsset.h"
#include "content/game/TutorialHintDirector.h"
#include "engine/animation/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSource.h"
#include "engine/prefs/PlayerPrefs.h"
#include "src/core/FrameworkSettings.h"
#include "src/core/Settings.h"
#include "src/persistence/AESEncryption.h"
#include "src/tutorial/Tutorial.h"
#include "src/tutorial/TutorialHandMoving.h"

namespace {

namespace fs = std::filesystem;

struct Lesson {
    fs::path folder;
    std::optional<engine::Runtime> rt;

    Lesson() {
        std::random_device rd;
        folder = fs::temp_directory_path() / ("arena-tutorial-bench-" + std::to_string(rd()));
        fs::create_directories(folder);
        const std::string mask = "TutorialBench";
        std::ofstream(folder / "settings.json")
            << R"({"clock": {"server": "127.0.0.1", "port": 9, "maxRetry": 0}, "storage": {"key1": ")"
            << Quillmere::AESEncryption::GenerateKeyMaterial(mask) << R"(", "key2": ")" << mask
            << R"("}})";
        engine::Application::ResetForTests();
        engine::Application::SetPersistentDataPath(folder.string());
        engine::Screen::SetResolution(720, 1280);
        const Quillmere::Settings settings = Quillmere::Settings::Load(folder / "settings.json");
        Quillmere::ApplyFrameworkSettings(settings);
        content::ConfigureCore(settings);
        rt.emplace();
        content::RegisterAll(*rt);
        engine::SceneManager::LoadScene(content::kFirstScene);
        engine::SceneManager::LoadScene(content::kGameScene);
        rt->Step();
    }
    ~Lesson() {
        engine::Application::NotifyQuitting();
        rt.reset();
        engine::PlayerPrefs::Close();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    // True once phase `phase`'s hand is fully shown.
    bool ReachHint(int phase) {
        return rt->StepUntil(
            [&] {
                const Tutorial* t = Tutorial::i;
                if (!t || !t->tutorialHandAnimator) return false;
                const auto* director = t->tutorialHandAnimator->gameObject()
                                           .GetComponent<content::TutorialHintDirector>();
                return director && director->ShownPhase() == phase && director->swipeHand &&
                       director->swipeHand->CurrentState() ==
                           TutorialHand::TutorialHandState::Visible;
            },
            60 * 4);
    }

    void Swipe(engine::Vector2 delta) {
        const engine::Vector2 from{360, 640};
        engine::InputSource::MoveMouse(from);
        engine::InputSource::PressMouseButton(0);
        rt->Step();
        engine::InputSource::MoveMouse(from + delta);
        engine::InputSource::ReleaseMouseButton(0);
        rt->Step();
    }
};

void Report(benchmark::State& state, long long allocationsInLoop) {
    const double iterations =
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocationsInLoop) / iterations);
    state.counters["per_frame"] =
        benchmark::Counter(iterations, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_TutorialFrame(benchmark::State& state) {
    Lesson lesson;
    const int phase = static_cast<int>(state.range(0));
    if (!lesson.ReachHint(1)) state.SkipWithError("the dodge hint never came");
    if (phase == 2) {
        lesson.Swipe({0, -220});
        if (!lesson.ReachHint(2)) state.SkipWithError("the dash hint never came");
    }
    // A few swipes of the hand first: every ripple and caption has been shown once.
    lesson.rt->StepSeconds(2);
    const long long before = bench::allocations.load();
    for (auto _ : state)
        lesson.rt->Step();
    Report(state, bench::allocations.load() - before);
}
BENCHMARK(BM_TutorialFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();

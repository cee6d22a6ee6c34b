// UI pointer handling on a 720x1280 overlay canvas of 101 raycast-target graphics: a background,
// four panels, and in each a grid of 12 buttons with an icon inside (canvas / background / panel
// / button / icon), seen by a GraphicRaycaster, with an EventSystem running a
// StandaloneInputModule.
//
// BM_PointerClicks: each iteration moves the mouse onto the next button and clicks it through
// InputSource (move and press, a frame; release, a frame), so every button sees enter, down, up,
// click and selection, and the last one exit and deselect. per_event is the iteration's time over
// its three pointer events, whole frames included; process_per_event is the event system's own
// Update (the module's raycast and dispatch) over the same events; allocs/frame should be 0.
// BM_PointerIdle is a frame with the mouse resting on a button, for comparison.
//
// BM_RaycastAll: EventSystem::RaycastAll alone, at points over buttons, icons and gaps.

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StandaloneInputModule.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int kPanels = 4;
constexpr int kColumns = 3;
constexpr int kRows = 4;

// Behaviours update in the order they were enabled: one made before the event system and one
// after it record when its Update begins and ends.
class UpdateMark : public Behaviour {
public:
    Clock::time_point at;
    void Update() override { at = Clock::now(); }
};

Image& AddImage(Transform& parent, const char* name, Vector2 anchor, Vector2 position,
                Vector2 size) {
    Image& image = GameObject::Create(name, &parent).AddComponent<Image>();
    RectTransform& r = image.rectTransform();
    r.SetAnchorMin(anchor);
    r.SetAnchorMax(anchor);
    r.SetSizeDelta(size);
    r.SetAnchoredPosition(position);
    return image;
}

Vector2 ScreenCentre(RectTransform& r) {
    std::array<Vector3, 4> corners;
    r.GetWorldCorners(corners);  // an overlay canvas's world space is screen pixels
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

struct Menu {
    Runtime rt;
    UpdateMark* before = nullptr;
    UpdateMark* after = nullptr;
    EventSystem* events = nullptr;
    std::vector<Button*> buttons;
    std::vector<Vector2> buttonCentres;
    std::vector<Vector2> probes;  // over buttons, over icons, over panels and background gaps
    long long clicks = 0;

    Menu() {
        Application::ResetForTests();
        InputSource::SetMousePresent(true);
        InputSource::MoveMouse({1, 1});
        before = &GameObject::Create("before").AddComponent<UpdateMark>();
        GameObject& eventObject = GameObject::Create("EventSystem");
        events = &eventObject.AddComponent<EventSystem>();
        eventObject.AddComponent<StandaloneInputModule>();
        after = &GameObject::Create("after").AddComponent<UpdateMark>();

        GameObject& canvasObject = GameObject::Create("Menu");
        canvasObject.AddComponent<Canvas>();
        CanvasScaler& scaler = canvasObject.AddComponent<CanvasScaler>();
        scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler.SetReferenceResolution({720, 1280});
        scaler.SetMatchWidthOrHeight(0.5f);
        canvasObject.AddComponent<GraphicRaycaster>();

        Image& background =
            AddImage(canvasObject.transform(), "background", {0.5f, 0.5f}, {0, 0}, {720, 1280});
        std::vector<Image*> icons;
        for (int p = 0; p < kPanels; ++p) {
            const Vector2 at(static_cast<float>(p % 2) * 360 - 180,
                             static_cast<float>(p / 2) * -620 + 310);
            Image& panel = AddImage(background.transform(), "panel", {0.5f, 0.5f}, at, {340, 600});
            for (int i = 0; i < kColumns * kRows; ++i) {
                const Vector2 cell(static_cast<float>(i % kColumns) * 110 - 110,
                                   static_cast<float>(i / kColumns) * -140 + 210);
                Image& face = AddImage(panel.transform(), "button", {0.5f, 0.5f}, cell, {100, 120});
                Button& button = face.gameObject().AddComponent<Button>();
                button.onClick += [this] { ++clicks; };
                buttons.push_back(&button);
                icons.push_back(
                    &AddImage(face.transform(), "icon", {0.5f, 0.5f}, {0, 10}, {60, 60}));
            }
        }
        rt.Steps(2);
        for (Button* b : buttons) {
            RectTransform& r = static_cast<RectTransform&>(b->transform());
            buttonCentres.push_back(ScreenCentre(r));
            probes.push_back(ScreenCentre(r) + Vector2(0, -45));  // the button below its icon
        }
        for (Image* icon : icons)
            probes.push_back(ScreenCentre(icon->rectTransform()));
        for (int i = 0; i < 24; ++i)  // a diagonal over panel edges, gaps and buttons
            probes.push_back({static_cast<float>(5 + 31 * i), static_cast<float>(8 + 53 * i)});
    }
    ~Menu() { Application::ResetForTests(); }
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    int graphicCount() const { return 1 + kPanels + 2 * static_cast<int>(buttons.size()); }

    // Move onto a button and press, a frame; release, a frame. Three pointer events.
    double Click(std::size_t i) {
        const Vector2 p =
            buttonCentres[i % buttonCentres.size()] + Vector2(static_cast<float>(i % 7), 0);
        InputSource::MoveMouse(p);
        InputSource::PressMouseButton(0);
        rt.Step();
        double processed = Seconds(after->at - before->at);
        InputSource::ReleaseMouseButton(0);
        rt.Step();
        processed += Seconds(after->at - before->at);
        return processed;
    }

    static double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }
};

void ReportPerEvent(benchmark::State& state, double processed, long long allocs, int events,
                    int frames) {
    const double n =
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["per_event"] =
        benchmark::Counter(n * events, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["process_per_event"] = benchmark::Counter(processed / (n * events));
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocs) / (n * frames));
}

void BM_PointerClicks(benchmark::State& state) {
    Menu menu;
    std::size_t i = 0;
    for (; i < 2 * menu.buttons.size(); ++i)  // every button pressed, every record made
        menu.Click(i);
    const long long clicksBefore = menu.clicks;
    double processed = 0;
    const long long before = bench::allocations.load(std::memory_order_relaxed);
    for (auto _ : state)
        processed += menu.Click(i++);
    const long long allocs = bench::allocations.load(std::memory_order_relaxed) - before;
    ReportPerEvent(state, processed, allocs, 3, 2);
    state.counters["clicks"] = benchmark::Counter(
        static_cast<double>(menu.clicks - clicksBefore) /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations())));
    state.counters["graphics"] = benchmark::Counter(menu.graphicCount());
}
BENCHMARK(BM_PointerClicks);

void BM_PointerIdle(benchmark::State& state) {
    Menu menu;
    for (std::size_t i = 0; i < menu.buttons.size(); ++i)
        menu.Click(i);
    InputSource::MoveMouse(menu.buttonCentres[5]);
    menu.rt.Steps(3);
    double processed = 0;
    const long long before = bench::allocations.load(std::memory_order_relaxed);
    for (auto _ : state) {
        menu.rt.Step();
        processed += Menu::Seconds(menu.after->at - menu.before->at);
    }
    const long long allocs = bench::allocations.load(std::memory_order_relaxed) - before;
    ReportPerEvent(state, processed, allocs, 1, 1);
}
BENCHMARK(BM_PointerIdle);

void BM_RaycastAll(benchmark::State& state) {
    Menu menu;
    PointerEventData data(menu.events);
    std::vector<RaycastResult> results;
    for (const Vector2& p : menu.probes) {  // the results grow to their largest once
        data.position = p;
        menu.events->RaycastAll(data, results);
    }
    std::size_t i = 0;
    long long hits = 0;
    const long long before = bench::allocations.load(std::memory_order_relaxed);
    for (auto _ : state) {
        data.position = menu.probes[i++ % menu.probes.size()];
        menu.events->RaycastAll(data, results);
        hits += static_cast<long long>(results.size());
        benchmark::DoNotOptimize(results.data());
    }
    const long long allocs = bench::allocations.load(std::memory_order_relaxed) - before;
    const double n =
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocs) / n);
    state.counters["hits"] = benchmark::Counter(static_cast<double>(hits) / n);
    state.counters["graphics"] = benchmark::Counter(menu.graphicCount());
}
BENCHMARK(BM_RaycastAll);

}  // namespace

BENCHMARK_MAIN();

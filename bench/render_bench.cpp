// A presentation frame at 720x1280: 200 lit primitives (cubes, spheres and capsules, a quarter of
// them moving), a particle system holding 500 live particles, and a HUD on an overlay canvas
// (bars and a cooldown dial with fills, labels whose numbers change every frame).
//
// BM_FrameNullBackend steps it headless; each iteration is one whole frame. Besides the frame it
// reports, per frame: gather (the render system walking cameras, lights and renderers into the
// frame), ui (the canvases' geometry rebuilt and added to the frame), layout (the canvases laid
// out for the screen), backend, draws (what GL would issue) and allocs (goal 0).
//
// BM_FrameGl steps it into a window through the GL backend, and each iteration ends with glFinish
// (arg 0) or the buffer swap (arg 1). It reports draws per frame, the drawable size, and the frame
// split into step (the runtime's frame, GL submission included) and present (the finish or swap).
// A swap on the offscreen driver shows nothing and need not wait for the rasteriser, so there the
// swap variant measures frames that overlap, glFinish frames that do not.
// BM_ArenaGl is the game's own frame: the arena of the game scene (floor, walls, props, its light
// and camera) under the game's HUD, stepped into a window the same way and ended with glFinish.
// Its arguments pick the anti-aliasing (aa: 0 none, 1 the renderer's edge smoothing pass on a
// single-sampled window, 2 or 4 samples per pixel) and the key light's real-time shadow map
// (shadows: 1) or the arena's default, shadows baked into the floor (0), so the cost of each
// shows on its own.
// BM_FightGl is the fight's window frame: the game scene's arena, HUD and world-space layer with
// the warrior swinging among 100 demo enemies (each with its health bar; every blow makes damage
// numbers), stepped into a 720x1280 window and ended with glFinish, so that a frame is the CPU of
// the whole frame including the rasteriser's. It reports the median and 95th percentile frame,
// and labels the run with LP_NUM_THREADS (the software rasteriser's threads; "all" when unset);
// its first argument is the anti-aliasing, as above; kinds:0 fights the standing demo kind,
// kinds:1 the wave's three kinds in turn, chasing and attacking.
//
// Without any GL ES 3 context it is skipped with the reason. Under an X server it uses it (and
// the offscreen driver when that server cannot make a context); without DISPLAY it runs on SDL's
// offscreen driver.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/FightScene.h"
#include "content/game/Arena.h"
#include "content/game/Hud.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameContributor.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/GlesRenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/internal/UICanvasSystem.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int kPrimitives = 200;
constexpr int kParticles = 500;
constexpr int kWarmUpFrames = 240;  // particles reach their budget, buffers and atlas settle

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Records when the runtime reaches it, once in the frame start and once in the render phase.
// Placed around another system, two marks time that system's part of the frame.
class PhaseMark final : public RuntimeSystem {
public:
    Clock::time_point frameStart, render;
    void OnFrameStart() override { frameStart = Clock::now(); }
    void OnRender() override { render = Clock::now(); }
};

// The same for the render system's contributors: placed before and after the UI's.
class ContributorMark final : public FrameContributor {
public:
    Clock::time_point at;
    void Contribute(RenderFrame&) override { at = Clock::now(); }
};

class Mover : public Behaviour {
public:
    Vector3 home;
    float phase = 0;
    void Update() override {
        const float t = static_cast<float>(Time::time()) + phase;
        transform().SetPosition(home + Vector3(std::sin(t), 0.5f * std::sin(2 * t), std::cos(t)));
        transform().Rotate({0, 90 * Time::deltaTime(), 30 * Time::deltaTime()});
    }
};

// Writes an integer into a label without building a string.
void SetNumber(Text& label, std::string_view prefix, long long value) {
    std::array<char, 48> buffer{};
    const std::size_t n = prefix.copy(buffer.data(), 16);
    const auto end = std::to_chars(buffer.data() + n, buffer.data() + buffer.size(), value).ptr;
    label.SetText(std::string_view(buffer.data(), static_cast<std::size_t>(end - buffer.data())));
}

class Hud : public Behaviour {
public:
    std::vector<Image*> fills;
    std::vector<Text*> labels;
    long long frame = 0;
    void Update() override {
        ++frame;
        for (std::size_t i = 0; i < fills.size(); ++i)
            fills[i]->SetFillAmount(0.5f +
                                    0.5f * std::sin(0.05f * static_cast<float>(frame + 7 * i)));
        static constexpr std::string_view kPrefixes[] = {"Score ", "Coins ", "Wave ", "Frame "};
        for (std::size_t i = 0; i < labels.size(); ++i)
            SetNumber(*labels[i], kPrefixes[i % 4],
                      (frame * 7919 * static_cast<long long>(i + 1)) % 1000000);
    }
};

Image& AddImage(Transform& parent, Vector2 anchor, Vector2 position, Vector2 size,
                const std::shared_ptr<Sprite>& sprite) {
    Image& image = GameObject::Create("image", &parent).AddComponent<Image>();
    RectTransform& r = image.rectTransform();
    r.SetAnchorMin(anchor);
    r.SetAnchorMax(anchor);
    r.SetSizeDelta(size);
    r.SetAnchoredPosition(position);
    image.SetSprite(sprite);
    image.SetRaycastTarget(false);
    return image;
}

// Timing marks wrapped around the render system and the UI, in the order the runtime calls them.
struct Marks {
    PhaseMark* renderBegin;
    PhaseMark* layoutBegin;
    PhaseMark* layoutEnd;
    PhaseMark* renderEnd;
    ContributorMark uiBegin, uiEnd;

    explicit Marks(Runtime& rt) {
        renderBegin = &rt.AddSystem<PhaseMark>();
        RenderSystem& render = RenderSystem::Get();
        render.AddContributor(&uiBegin);
        layoutBegin = &rt.AddSystem<PhaseMark>();
        UICanvasSystem::Get();
        layoutEnd = &rt.AddSystem<PhaseMark>();
        render.AddContributor(&uiEnd);
        renderEnd = &rt.AddSystem<PhaseMark>();
    }
    ~Marks() {
        RenderSystem::Get().RemoveContributor(&uiBegin);
        RenderSystem::Get().RemoveContributor(&uiEnd);
    }
    Marks(const Marks&) = delete;
    Marks& operator=(const Marks&) = delete;
};

void BuildScene() {
    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({0, 26, -9});
    cameraObject.transform().LookAt({0, 0, 13});
    cameraObject.AddComponent<Camera>().SetFarClipPlane(200);

    GameObject& sun = GameObject::Create("Sun");
    sun.transform().SetEulerAngles({50, -30, 0});
    sun.AddComponent<Light>().SetIntensity(1.1f);

    std::vector<std::shared_ptr<Material>> materials;
    for (const Color& c : {Color(0.9f, 0.3f, 0.2f, 1), Color(0.2f, 0.7f, 0.3f, 1),
                           Color(0.2f, 0.4f, 0.9f, 1), Color(0.9f, 0.8f, 0.2f, 1)}) {
        materials.push_back(Material::Create("Standard"));
        materials.back()->SetColor(c);
    }
    constexpr PrimitiveType kTypes[] = {PrimitiveType::Cube, PrimitiveType::Sphere,
                                        PrimitiveType::Capsule};
    for (int i = 0; i < kPrimitives; ++i) {
        GameObject& go = CreatePrimitive(kTypes[i % 3]);
        // A 10 x 20 grid, all of it in view.
        const Vector3 at(static_cast<float>(i % 10) * 1.5f - 6.75f, 0.5f,
                         static_cast<float>(i / 10) * 1.5f);
        go.transform().SetPosition(at);
        go.GetComponent<MeshRenderer>()->SetSharedMaterial(
            materials[static_cast<std::size_t>(i) % materials.size()]);
        if (i % 4 == 0) {
            Mover& m = go.AddComponent<Mover>();
            m.home = at;
            m.phase = 0.37f * static_cast<float>(i);
        }
    }

    GameObject& fx = GameObject::Create("Sparks");
    fx.transform().SetPosition({0, 2, 12});
    ParticleSystem& ps = fx.AddComponent<ParticleSystem>();
    ps.SetRandomSeed(11);
    ps.main().maxParticles = kParticles;
    ps.main().startLifetime = 2.0f;
    ps.main().startSpeed = 2.0f;
    ps.main().startSize = 0.3f;
    ps.emission().rateOverTime = 400.0f;  // over the budget: it stays full
    ps.shape().shapeType = ParticleSystemShapeType::Sphere;
    fx.AddComponent<ParticleSystemRenderer>();
    ps.Play();

    GameObject& canvasObject = GameObject::Create("HUD");
    canvasObject.AddComponent<Canvas>();
    CanvasScaler& scaler = canvasObject.AddComponent<CanvasScaler>();
    scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({720, 1280});
    scaler.SetMatchWidthOrHeight(0.5f);
    Transform& root = canvasObject.transform();
    auto sprite = Sprite::Create(std::make_shared<Texture2D>(16, 16), Rect(0, 0, 16, 16));

    Hud& hud = canvasObject.AddComponent<Hud>();
    AddImage(root, {0.5f, 1}, {0, -60}, {700, 110}, nullptr).SetColor({0, 0, 0, 0.5f});
    const Image::FillMethod methods[] = {Image::FillMethod::Horizontal,
                                         Image::FillMethod::Horizontal, Image::FillMethod::Vertical,
                                         Image::FillMethod::Radial360, Image::FillMethod::Radial90};
    for (int i = 0; i < 5; ++i) {
        Image& back = AddImage(root, {0, 1}, {120.0f + 120.0f * static_cast<float>(i), -150},
                               {100, 30}, nullptr);
        back.SetColor({0.1f, 0.1f, 0.1f, 0.8f});
        Image& fill = AddImage(back.transform(), {0.5f, 0.5f}, {0, 0}, {96, 26}, sprite);
        fill.SetType(Image::Type::Filled);
        fill.SetFillMethod(methods[i]);
        hud.fills.push_back(&fill);
    }
    for (int i = 0; i < 4; ++i) {
        Text& label = GameObject::Create("label", &root).AddComponent<Text>();
        RectTransform& r = label.rectTransform();
        r.SetAnchorMin({0, 1});
        r.SetAnchorMax({0, 1});
        r.SetSizeDelta({170, 40});
        r.SetAnchoredPosition({100.0f + 175.0f * static_cast<float>(i), -60});
        label.SetFontSize(26);
        label.SetAlignment(TextAnchor::MiddleCenter);
        label.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
        label.SetRaycastTarget(false);
        hud.labels.push_back(&label);
    }
}

struct FrameTimes {
    double gather = 0, ui = 0, layout = 0, backend = 0;
    long long draws = 0;

    void Add(const Marks& m) {
        gather += Seconds(m.uiBegin.at - m.renderBegin->render);
        ui += Seconds(m.uiEnd.at - m.uiBegin.at);
        layout += Seconds(m.layoutEnd->frameStart - m.layoutBegin->frameStart);
        backend += Seconds(m.renderEnd->render - m.uiEnd.at);
    }
};

void ReportScene(benchmark::State& state, long long allocs, long long draws) {
    const double frames =
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocs) / frames);
    state.counters["draws"] = benchmark::Counter(static_cast<double>(draws) / frames);
    const RenderFrame& f = RenderSystem::Get().lastFrame();
    state.counters["meshes"] = benchmark::Counter(static_cast<double>(f.meshes.size()));
    state.counters["particles"] = benchmark::Counter(
        f.billboards.empty() ? 0.0 : static_cast<double>(f.billboards[0].quadCount));
}

void BM_FrameNullBackend(benchmark::State& state) {
    Application::ResetForTests();
    Runtime rt;
    Marks marks(rt);
    BuildScene();
    rt.Steps(kWarmUpFrames);
    FrameTimes times;
    long long allocs = 0;
    for (auto _ : state) {
        const long long before = bench::allocations.load(std::memory_order_relaxed);
        rt.Step();
        allocs += bench::allocations.load(std::memory_order_relaxed) - before;
        times.Add(marks);
        times.draws += RenderSystem::Get().backend().drawCalls();
    }
    const double frames =
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["gather"] = benchmark::Counter(times.gather / frames);
    state.counters["ui"] = benchmark::Counter(times.ui / frames);
    state.counters["layout"] = benchmark::Counter(times.layout / frames);
    state.counters["backend"] = benchmark::Counter(times.backend / frames);
    ReportScene(state, allocs, times.draws);
}
BENCHMARK(BM_FrameNullBackend)->Unit(benchmark::kMicrosecond);

// A window with a GL ES 3 context, falling back from an X server that cannot make one to the
// offscreen driver, as the app's GL tests do. Without one, `reason` gets what the window logged.
// The anti-aliasing a window-frame benchmark draws with, its "aa" argument: none (0), the
// renderer's edge smoothing on a single-sampled window (1), or that many samples per pixel (2, 4;
// a driver may round the count up: llvmpipe gives 4 for 2).
WindowSettings AntiAliasing(int aa) {
    WindowSettings settings;
    settings.samples = aa == 1 ? 0 : aa;
    return settings;
}

std::unique_ptr<Window> OpenWindow(std::string& reason, WindowSettings settings = {}) {
    settings.vsync = false;  // the swap measures the frame, not the display's refresh
    LogCapture log;
    std::unique_ptr<Window> window = Window::Create("render_bench", settings);
    if (!window && std::getenv("DISPLAY")) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        window = Window::Create("render_bench", settings);
    }
    if (!window) {
        reason = "no window with an OpenGL ES 3.0 context";
        for (const std::string& m : log.messages(LogType::Error))
            reason += "; " + m;
    }
    return window;
}

void BM_FrameGl(benchmark::State& state) {
    const bool swap = state.range(0) != 0;
    Application::ResetForTests();
    std::string reason;
    std::unique_ptr<Window> window = OpenWindow(reason);
    if (!window) {
        state.SkipWithError(reason.c_str());
        return;
    }
    using FinishFn = void (*)();
    const auto finish = reinterpret_cast<FinishFn>(SDL_GL_GetProcAddress("glFinish"));
    if (!finish) {
        state.SkipWithError("the GL context has no glFinish");
        return;
    }
    {
        Runtime rt;
        rt.AddSystem<Platform>();
        std::unique_ptr<GlesRenderBackend> backend = GlesRenderBackend::Create();
        if (!backend) {
            state.SkipWithError("the GL ES 3 backend could not start (see the log)");
            return;
        }
        RenderSystem::Get().SetBackend(std::move(backend));
        BuildScene();
        const auto present = [&] {
            if (swap)
                window->SwapBuffers();
            else
                finish();
        };
        for (int i = 0; i < kWarmUpFrames; ++i) {
            rt.Step();
            present();
        }
        long long allocs = 0, draws = 0;
        double stepping = 0, presenting = 0;
        for (auto _ : state) {
            const long long before = bench::allocations.load(std::memory_order_relaxed);
            const auto t0 = Clock::now();
            rt.Step();
            const auto t1 = Clock::now();
            present();
            const auto t2 = Clock::now();
            allocs += bench::allocations.load(std::memory_order_relaxed) - before;
            draws += RenderSystem::Get().backend().drawCalls();
            stepping += Seconds(t1 - t0);
            presenting += Seconds(t2 - t1);
        }
        const double frames =
            static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
        state.counters["step"] = benchmark::Counter(stepping / frames);
        state.counters["present"] = benchmark::Counter(presenting / frames);
        ReportScene(state, allocs, draws);
        state.counters["width"] = benchmark::Counter(window->drawableWidth());
        state.counters["height"] = benchmark::Counter(window->drawableHeight());
        state.SetLabel(window->videoDriver() + (swap ? ", swap" : ", glFinish"));
    }
    Application::ResetForTests();
}
// Wall time decides the iteration count: the main thread's own time is a small part of a GL frame.
BENCHMARK(BM_FrameGl)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("swap")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The frame of every iteration, in seconds, for its median and 95th percentile: a fight's cost
// moves with what happens in it, and a frame that is late now and then is what a player sees.
void ReportPercentiles(benchmark::State& state, std::vector<double>& frames) {
    if (frames.empty()) return;
    std::sort(frames.begin(), frames.end());
    const auto at = [&](double q) {
        return frames[std::min(frames.size() - 1, static_cast<std::size_t>(q * frames.size()))];
    };
    state.counters["median"] = benchmark::Counter(at(0.5));
    state.counters["p95"] = benchmark::Counter(at(0.95));
}

// The threads the software rasteriser draws with, as its environment sets them: "all" when unset.
std::string RasteriserThreads() {
    const char* threads = std::getenv("LP_NUM_THREADS");
    return std::string(", LP_NUM_THREADS=") + (threads && *threads ? threads : "all");
}

void BM_FightGl(benchmark::State& state) {
    const int aa = static_cast<int>(state.range(0));
    const int enemies = static_cast<int>(state.range(1));
    const bool kinds = state.range(2) != 0;
    Application::ResetForTests();
    std::string reason;
    std::unique_ptr<Window> window = OpenWindow(reason, AntiAliasing(aa));
    if (!window) {
        state.SkipWithError(reason.c_str());
        return;
    }
    using FinishFn = void (*)();
    const auto finish = reinterpret_cast<FinishFn>(SDL_GL_GetProcAddress("glFinish"));
    {
        bench::FightScene fight;
        fight.rt.AddSystem<Platform>();
        std::unique_ptr<GlesRenderBackend> backend = GlesRenderBackend::Create();
        if (!backend || !finish) {
            state.SkipWithError("the GL ES 3 backend could not start (see the log)");
            return;
        }
        backend->SetEdgeSmoothing(aa == 1);
        RenderSystem::Get().SetBackend(std::move(backend));
        fight.Build(enemies, true, kinds);
        for (int i = 0; i < kWarmUpFrames; ++i) {
            fight.rt.Step();
            finish();
        }
        std::vector<double> frames;
        frames.reserve(1 << 16);
        long long draws = 0;
        double stepping = 0, presenting = 0;
        for (auto _ : state) {
            const auto t0 = Clock::now();
            fight.rt.Step();
            const auto t1 = Clock::now();
            finish();
            const auto t2 = Clock::now();
            draws += RenderSystem::Get().backend().drawCalls();
            stepping += Seconds(t1 - t0);
            presenting += Seconds(t2 - t1);
            if (frames.size() < frames.capacity()) frames.push_back(Seconds(t2 - t0));
        }
        const double n =
            static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
        state.counters["step"] = benchmark::Counter(stepping / n);
        state.counters["present"] = benchmark::Counter(presenting / n);
        state.counters["draws"] = benchmark::Counter(static_cast<double>(draws) / n);
        const RenderFrame& f = RenderSystem::Get().lastFrame();
        state.counters["meshes"] = benchmark::Counter(static_cast<double>(f.meshes.size()));
        state.counters["uiQuads"] = benchmark::Counter(static_cast<double>(f.uiIndices.size() / 6));
        state.counters["samples"] = benchmark::Counter(window->samples());
        state.counters["smoothing"] = benchmark::Counter(aa == 1);
        ReportPercentiles(state, frames);
        state.SetLabel(window->videoDriver() + RasteriserThreads());
    }
    Application::ResetForTests();
}
BENCHMARK(BM_FightGl)
    ->ArgsProduct({{0, 1, 2, 4}, {100}, {0, 1}})
    ->ArgNames({"aa", "enemies", "kinds"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_ArenaGl(benchmark::State& state) {
    const int aa = static_cast<int>(state.range(0));
    const bool shadows = state.range(1) != 0;
    Application::ResetForTests();
    std::string reason;
    std::unique_ptr<Window> window = OpenWindow(reason, AntiAliasing(aa));
    if (!window) {
        state.SkipWithError(reason.c_str());
        return;
    }
    using FinishFn = void (*)();
    const auto finish = reinterpret_cast<FinishFn>(SDL_GL_GetProcAddress("glFinish"));
    {
        Runtime rt;
        rt.AddSystem<Platform>();
        std::unique_ptr<GlesRenderBackend> backend = GlesRenderBackend::Create();
        if (!backend || !finish) {
            state.SkipWithError("the GL ES 3 backend could not start (see the log)");
            return;
        }
        backend->SetEdgeSmoothing(aa == 1);
        RenderSystem::Get().SetBackend(std::move(backend));
        rt.RegisterScene("Arena", [shadows](Scene&) {
            content::ArenaLayout layout;
            layout.shadowMap = shadows;
            content::BuildArena(layout);
            content::BuildHud();
        });
        if (!rt.LoadScene("Arena")) {
            state.SkipWithError("the arena scene did not load");
            return;
        }
        for (int i = 0; i < kWarmUpFrames; ++i) {
            rt.Step();
            finish();
        }
        long long allocs = 0, draws = 0;
        double stepping = 0, presenting = 0;
        for (auto _ : state) {
            const long long before = bench::allocations.load(std::memory_order_relaxed);
            const auto t0 = Clock::now();
            rt.Step();
            const auto t1 = Clock::now();
            finish();
            const auto t2 = Clock::now();
            allocs += bench::allocations.load(std::memory_order_relaxed) - before;
            draws += RenderSystem::Get().backend().drawCalls();
            stepping += Seconds(t1 - t0);
            presenting += Seconds(t2 - t1);
        }
        const double frames =
            static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
        state.counters["step"] = benchmark::Counter(stepping / frames);
        state.counters["present"] = benchmark::Counter(presenting / frames);
        state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocs) / frames);
        state.counters["draws"] = benchmark::Counter(static_cast<double>(draws) / frames);
        state.counters["width"] = benchmark::Counter(window->drawableWidth());
        state.counters["height"] = benchmark::Counter(window->drawableHeight());
        state.counters["samples"] = benchmark::Counter(window->samples());
        state.counters["smoothing"] = benchmark::Counter(aa == 1);
        state.SetLabel(window->videoDriver());
    }
    Application::ResetForTests();
}
BENCHMARK(BM_ArenaGl)
    ->ArgsProduct({{0, 1, 2, 4}, {0, 1}})
    ->ArgNames({"aa", "shadows"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

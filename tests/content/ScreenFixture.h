#pragma once
// The game's screens as a player sees them, at the window sizes a player has: a real window of
// each size (on SDL's offscreen driver, so that a size larger than the test display is still
// drawn whole) with the GL backend, a runtime on the simulated clock, taps through the real
// pointer path, and the frame read back. With QUILL_SCREENSHOT_DIR set, every capture is also
// written there as a PNG, to look at.

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSource.h"
#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlesRenderBackend.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content::test {

struct WindowSize {
    int width;
    int height;
    friend void PrintTo(const WindowSize& s, std::ostream* os) {
        *os << s.width << "x" << s.height;
    }
};

inline const WindowSize kPlayerSizes[] = {{720, 1280}, {1080, 1920}, {1280, 720}};

inline std::string SizeName(const ::testing::TestParamInfo<WindowSize>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

class ScreenTest : public ::testing::TestWithParam<WindowSize> {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::Application::ResetForTests();
        engine::WindowSettings settings;
        settings.width = GetParam().width;
        settings.height = GetParam().height;
        settings.vsync = false;
        window_ = engine::Window::Create("content_tests", settings);
        if (!window_) GTEST_SKIP() << "no OpenGL ES 3.0 context could be made on this machine";
        ASSERT_EQ(window_->drawableWidth(), GetParam().width);
        ASSERT_EQ(window_->drawableHeight(), GetParam().height);
        runtime_ = std::make_unique<engine::Runtime>();
        runtime_->AddSystem<engine::Platform>();
        auto backend = engine::GlesRenderBackend::Create();
        ASSERT_NE(backend, nullptr);
        engine::RenderSystem::Get().SetBackend(std::move(backend));
    }
    void TearDown() override {
        runtime_.reset();
        window_.reset();
        engine::Application::ResetForTests();
    }

    engine::Runtime& rt() { return *runtime_; }
    engine::Window& window() { return *window_; }
    int W() const { return GetParam().width; }
    int H() const { return GetParam().height; }
    // Canvas units per screen pixel's inverse, for a layout made at 720x1280 and fitted inside.
    float uiScale() const { return std::min(W() / 720.0f, H() / 1280.0f); }

    // Steps `frames` frames, each drawn and shown.
    void Play(int frames) {
        for (int i = 0; i < frames; ++i) {
            rt().Step();
            window().SwapBuffers();
        }
    }

    // Draws one more frame and reads it back; `name` names the PNG when captures are kept.
    void Capture(const std::string& name) {
        rt().Step();
        ASSERT_TRUE(engine::Screenshot::ReadPixels(W(), H(), pixels_));
        window().SwapBuffers();
        if (const char* dir = std::getenv("QUILL_SCREENSHOT_DIR")) {
            std::vector<engine::Color32> rows(pixels_.size());
            for (int y = 0; y < H(); ++y)
                for (int x = 0; x < W(); ++x)
                    rows[static_cast<std::size_t>(y * W() + x)] = At(x, y);
            for (engine::Color32& c : rows)
                c.a = 255;
            const std::string path = std::string(dir) + "/" + name + "_" + std::to_string(W()) +
                                     "x" + std::to_string(H()) + ".png";
            stbi_write_png(path.c_str(), W(), H(), 4, rows.data(), W() * 4);
        }
    }

    // The pixel `yFromTop` rows down from the top, as a player sees it.
    engine::Color32 At(int x, int yFromTop) const {
        return pixels_[static_cast<std::size_t>((H() - 1 - yFromTop) * W() + x)];
    }
    const std::vector<engine::Color32>& pixels() const { return pixels_; }

    // Pixels in a screen rectangle (origin bottom-left, as the UI's world space) that match.
    int Count(const engine::Rect& r, const std::function<bool(engine::Color32)>& match) const {
        int n = 0;
        const int x0 = std::max(0, static_cast<int>(r.xMin())),
                  x1 = std::min(W(), static_cast<int>(r.xMax()));
        const int y0 = std::max(0, static_cast<int>(r.yMin())),
                  y1 = std::min(H(), static_cast<int>(r.yMax()));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += match(pixels_[static_cast<std::size_t>(y * W() + x)]);
        return n;
    }

    // A tap as a finger makes it: down and up a frame apart over a screen point.
    void Tap(engine::Vector2 at) {
        engine::InputSource::MoveMouse(at);
        Play(1);
        engine::InputSource::PressMouseButton(0);
        Play(1);
        engine::InputSource::ReleaseMouseButton(0);
        Play(2);
    }

    static engine::Rect ScreenRect(const engine::RectTransform& rect) {
        std::array<engine::Vector3, 4> c;
        rect.GetWorldCorners(c);
        return engine::Rect::MinMaxRect(c[0].x, c[0].y, c[2].x, c[2].y);
    }
    static engine::Vector2 Centre(const engine::RectTransform& rect) {
        return ScreenRect(rect).center();
    }

    // Every character laid out and the lines' box inside `bounds` (screen pixels), which is what
    // a player needs to read it all.
    static ::testing::AssertionResult ShowsWhole(const engine::Text& text,
                                                 const engine::Rect& bounds) {
        const engine::TextGenerator& g = text.cachedTextGenerator();
        if (g.characterCountVisible() < g.characterCount())
            return ::testing::AssertionFailure()
                   << "'" << text.text() << "' shows " << g.characterCountVisible() << " of "
                   << g.characterCount() << " characters";
        const engine::Rect own = ScreenRect(text.rectTransform());
        const engine::Rect lines = g.rectExtents();
        // The lines' box is in the rect's local units, from its pivot; scale to the screen.
        const float scale = own.width / std::max(1.0f, text.rectTransform().rect().width);
        const engine::Vector2 pivot = text.rectTransform().pivot();
        const float left =
            own.xMin() + (lines.xMin() + pivot.x * text.rectTransform().rect().width) * scale;
        const float bottom =
            own.yMin() + (lines.yMin() + pivot.y * text.rectTransform().rect().height) * scale;
        const engine::Rect drawn(left, bottom, lines.width * scale, lines.height * scale);
        constexpr float kSlack = 1.5f;
        if (drawn.xMin() < bounds.xMin() - kSlack || drawn.xMax() > bounds.xMax() + kSlack ||
            drawn.yMin() < bounds.yMin() - kSlack || drawn.yMax() > bounds.yMax() + kSlack)
            return ::testing::AssertionFailure()
                   << "'" << text.text() << "' is drawn over " << drawn << ", outside " << bounds;
        return ::testing::AssertionSuccess();
    }

private:
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::vector<engine::Color32> pixels_;
};

}  // namespace content::test

#pragma once
// The app's window: SDL2, resizable, high-DPI aware, with an OpenGL ES 3.0 context made current
// on creation, multisampled (4x by default) where the driver offers it and single-sampled where
// it does not. Where anti-aliasing was asked for and the framebuffer does not multisample, the
// window asks the renderer to smooth the frame's edges with a filter pass instead
// (edgeSmoothing()); the pass draws into the window's own framebuffer, so screenshots show it as
// the window does. (On a software rasteriser, which shades every sample, 4x multisampling still
// costs less than the filter pass: both are measured by bench/render_bench.) It reports
// its drawable size to Screen when it opens; Platform reports later resizes. With no display at all
// it opens on SDL's offscreen driver (EGL), where frames are drawn and can be read back but are
// never shown.
//
// Create it before the runtime and destroy it after: the GL backend (held by the render system)
// draws into its context, and GL calls end with the window.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Application.h"

struct SDL_Window;

namespace engine {

struct WindowSettings {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    bool vsync = true;
    // Samples per pixel of the framebuffer's anti-aliasing; 0 or 1 asks for none.
    int samples = 4;
    // Covers the display at its own resolution (the size above is then the size the window
    // returns to when it leaves full screen).
    bool fullscreen = false;
};

class Window {
public:
    // A size larger than the display's usable area shrinks to fit it, keeping its aspect. Null,
    // with SDL's reason logged, when no window or no GL ES 3 context can be made.
    static std::unique_ptr<Window> Create(const std::string& title, WindowSettings settings = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    std::uint32_t id() const;
    // "x11", "offscreen", ...
    std::string videoDriver() const;
    // Size in screen points, and in pixels (larger on a high-DPI display).
    int width() const;
    int height() const;
    int drawableWidth() const;
    int drawableHeight() const;
    bool vsync() const { return vsync_; }
    // Samples per pixel the framebuffer got: 0 when it is not multisampled.
    int samples() const { return samples_; }
    // Anti-aliasing was asked for but the framebuffer does not multisample: the renderer
    // smooths the edges instead.
    bool edgeSmoothing() const { return edgeSmoothing_; }
    // GL_RENDERER of the context.
    const std::string& renderer() const { return renderer_; }
    bool fullscreen() const;

    void SetSize(int width, int height);
    void MakeCurrent();
    // Writes the screenshot requested for this frame, if any, then shows the frame.
    void SwapBuffers();

private:
    Window(SDL_Window* window, void* context, bool vsync, int samples);

    SDL_Window* window_;
    void* context_;
    bool vsync_;
    int samples_;
    bool edgeSmoothing_ = false;
    std::string renderer_;
};

}  // namespace engine

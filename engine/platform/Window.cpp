/*
 * Opens an SDL window with a GL ES 3.0 context, presents its frames and tears both down again.
 * Create starts SDL's video, sets the context attributes, picks a size and calls Open, a second
 * time without multisampling if the first attempt fails. It then loads the GL entry points and
 * records what the driver really granted, which the plain getters return later. Sizes and the
 * full-screen state are asked of SDL on each call, so they follow the user's resizing. The
 * destructor undoes the steps in reverse, and SwapBuffers gives a waiting screenshot its chance
 * before the frame is shown.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/core/Debug.h"
#include "engine/platform/Screenshot.h"
#include "engine/render/gl/internal/GlFunctions.h"

namespace engine {
namespace {

// A variable that is set but empty counts as no server.
bool HasDisplayServer() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// Keeps the aspect, so a portrait layout stays portrait on a smaller screen.
void FitToDisplay(int& width, int& height) {
    SDL_Rect usable;
    // When the display's bounds cannot be had, the requested size stands.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    if (width <= usable.w && height <= usable.h) return;
    // The tighter side decides for both: 1000x2000 on a usable 1920x1000 gives min(1.92, 0.5) =
    // 0.5, so 500x1000.
    const double scale =
        std::min(static_cast<double>(usable.w) / width, static_cast<double>(usable.h) / height);
    // Truncation could take a very thin window's short side to 0, hence the floor of 1.
    width = std::max(1, static_cast<int>(width * scale));
    height = std::max(1, static_cast<int>(height * scale));
}

struct Opened {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

// A window and its context with `samples` per pixel (none for 0); empty, with SDL's reason in
// `error`, when either cannot be made.
Opened Open(const std::string& title, int width, int height, Uint32 flags, int samples,
            std::string& error) {
    // SDL reads these when the window and context are made, so they must come first. Both are
    // written on every call, so a retry with 0 samples also clears what the first attempt asked
    // for.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
    Opened o;
    o.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                width, height, flags);
    if (!o.window) {
        error = std::string("could not open: ") + SDL_GetError();
        return {};
    }
    o.context = SDL_GL_CreateContext(o.window);
    if (!o.context) {
        // SDL's message is copied before the window is destroyed, since later SDL calls may
        // replace it.
        error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
        SDL_DestroyWindow(o.window);
        return {};
    }
    return o;
}

// Samples per pixel of the current context's framebuffer: 0 when it does not multisample.
int Samples() {
    int samples = 0;
    if (SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples) != 0) samples = 0;
    // One sample per pixel is ordinary rendering, so it is reported as 0, like none.
    return samples > 1 ? samples : 0;
}

// GL_RENDERER of the current context, read before the engine's entry points are loaded.
std::string RendererName() {
    using GetStringFn = const GLubyte* (*)(GLenum);
    const auto getString = reinterpret_cast<GetStringFn>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace

std::unique_ptr<Window> Window::Create(const std::string& title, WindowSettings settings) {
    if (settings.width <= 0 || settings.height <= 0) {
        Debug::LogError("Window: size must be positive, got " + std::to_string(settings.width) +
                        "x" + std::to_string(settings.height));
        return nullptr;
    }
    // Without a display server SDL would try Wayland first and print an error before falling
    // back; an explicit SDL_VIDEODRIVER still wins over this hint.
    if (!HasDisplayServer()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Debug::LogError(std::string("Window: video could not start: ") + SDL_GetError());
        return nullptr;
    }
    // Attributes are global to SDL and outlive a window; resetting them keeps an earlier window's
    // choices out of this one.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    int width = settings.width;
    int height = settings.height;
    // The offscreen driver's display is a fixed stand-in; nothing is shown, so nothing to fit.
    if (std::strcmp(SDL_GetCurrentVideoDriver(), "offscreen") != 0 && !settings.fullscreen)
        FitToDisplay(width, height);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    std::string error;
    Opened opened = Open(title, width, height, flags, settings.samples, error);
    // Any failure with multisampling leads to one more attempt without it. That attempt overwrites
    // the error text, so the message logged below gives the last reason.
    if (!opened.window && settings.samples > 1) {
        // A driver without multisampled framebuffers of this kind still draws, with its edges
        // smoothed by the renderer.
        Debug::LogWarning("Window: no " + std::to_string(settings.samples) + "x anti-aliasing (" +
                          error + "); opening without it, with edge smoothing");
        opened = Open(title, width, height, flags, 0, error);
    }
    if (!opened.window) {
        Debug::LogError("Window: " + error);
        // Balances the SDL_InitSubSystem above, as no Window exists whose destructor would do it.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_MakeCurrent(opened.window, opened.context);
    SDL_Window* window = opened.window;
    SDL_GLContext context = opened.context;
    GlFunctions::Load();
    // True only if the driver accepted the swap interval, so vsync() tells what is in effect and
    // not what was asked for.
    const bool vsync = settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!settings.vsync) SDL_GL_SetSwapInterval(0);

    const int samples = Samples();
    // The constructor is private, which rules out std::make_unique. From here the Window owns the
    // SDL window and the context.
    std::unique_ptr<Window> result(new Window(window, context, vsync, samples));
    result->renderer_ = RendererName();
    // Asking for 4 and getting 0 turns smoothing on; asking for 0 or 1 never does.
    result->edgeSmoothing_ = settings.samples > 1 && samples == 0;
    GlFunctions::SetEdgeSmoothingWanted(result->edgeSmoothing_);
    // In pixels, not points: on a high-DPI display the drawable is larger than the window's size.
    Screen::SetResolution(result->drawableWidth(), result->drawableHeight());
    float dpi = 0;
    // The diagonal DPI of the display the window landed on; if SDL does not know it, Screen keeps
    // the value it had.
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &dpi, nullptr, nullptr) == 0)
        Screen::SetDpi(dpi);
    return result;
}

Window::Window(SDL_Window* window, void* context, bool vsync, int samples)
    : window_(window), context_(context), vsync_(vsync), samples_(samples) {}

bool Window::fullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes this bit, so both kinds of full screen answer true.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

Window::~Window() {
    // The entry points go before the context they were loaded for, and the context before its
    // window. SDL counts subsystem starts, so the last call gives back only this window's share.
    GlFunctions::Unload();
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::uint32_t Window::id() const {
    return SDL_GetWindowID(window_);
}

std::string Window::videoDriver() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver ? driver : "";
}

int Window::width() const {
    int w = 0;
    SDL_GetWindowSize(window_, &w, nullptr);
    return w;
}

int Window::height() const {
    int h = 0;
    SDL_GetWindowSize(window_, nullptr, &h);
    return h;
}

int Window::drawableWidth() const {
    int w = 0;
    SDL_GL_GetDrawableSize(window_, &w, nullptr);
    return w;
}

int Window::drawableHeight() const {
    int h = 0;
    SDL_GL_GetDrawableSize(window_, nullptr, &h);
    return h;
}

void Window::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Debug::LogError("Window: size must be positive");
        return;
    }
    // In screen points. Screen is not told here; it hears of the new size through the resize event
    // that Platform handles.
    SDL_SetWindowSize(window_, width, height);
}

void Window::MakeCurrent() {
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

void Window::SwapBuffers() {
    // Reads the current context's framebuffer, so this window's context must be current. A failed
    // capture does not hold back the frame.
    Screenshot::CaptureIfDue(drawableWidth(), drawableHeight());
    SDL_GL_SwapWindow(window_);
}

}  // namespace engine

/*
 * Holds the process-wide application and screen state in one AppState and serves it through static
 * functions. Setters change stored values, while the Notify functions also raise events, updating
 * any matching flag first so that listeners read the new value. Quit only records the request and
 * the exit code; the quitting event comes from NotifyQuitting. The data directory is chosen and
 * created on first use.
 */
#include "engine/core/Application.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifndef QUILL_APP_IDENTIFIER
#define QUILL_APP_IDENTIFIER "com.quillmere.arena"
#endif
#ifndef QUILL_APP_VERSION
#define QUILL_APP_VERSION "0.0.0"
#endif

namespace engine {
namespace {

constexpr int kLogTypes = 5;

StackTraceLogType DefaultStackTrace(int type) {
    // Errors and exceptions are worth a trace; routine lines on a terminal are not.
    const auto t = static_cast<LogType>(type);
    return (t == LogType::Log || t == LogType::Warning) ? StackTraceLogType::None
                                                        : StackTraceLogType::ScriptOnly;
}

// XDG_DATA_HOME wins, then HOME, then the temporary directory; a variable set to an empty string
// counts as unset. With only HOME=/home/u the base becomes /home/u/.local/share.
std::string DefaultDataPath() {
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        base = std::filesystem::temp_directory_path();
    }
    return (base / "quillmere-arena").string();
}

// Chosen at compile time. iPhone and Editor do not come out of here; they are reached through
// SetPlatform alone.
RuntimePlatform BuildPlatform() {
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#elif defined(__APPLE__)
    return RuntimePlatform::macOS;
#elif defined(_WIN32)
    return RuntimePlatform::Windows;
#else
    return RuntimePlatform::Linux;
#endif
}

struct AppState {
    std::string identifier = QUILL_APP_IDENTIFIER;
    std::string version = QUILL_APP_VERSION;
    RuntimePlatform platform = BuildPlatform();
    std::string dataPath;
    bool dataPathReady = false;
    int targetFrameRate = -1;
    int sleepTimeout = Screen::SystemSetting;
    int screenWidth = Screen::kDefaultWidth;
    int screenHeight = Screen::kDefaultHeight;
    float dpi = Screen::kDefaultDpi;
    bool focused = true;
    bool paused = false;
    bool quitting = false;
    bool quitRequested = false;
    int exitCode = 0;
    StackTraceLogType stackTrace[kLogTypes] = {};
    Event<bool> focusChanged;
    Event<bool> pauseChanged;
    Event<> quittingEvent;
    Event<> lowMemory;

    AppState() {
        for (int i = 0; i < kLogTypes; ++i)
            stackTrace[i] = DefaultStackTrace(i);
    }
};

// A local static is built on the first call, so other static initialisers can use it whatever
// order they run in.
AppState& State() {
    static AppState state;
    return state;
}

}  // namespace

const char* ToString(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::Linux:
            return "Linux";
        case RuntimePlatform::Windows:
            return "Windows";
        case RuntimePlatform::macOS:
            return "macOS";
        case RuntimePlatform::Android:
            return "Android";
        case RuntimePlatform::iPhone:
            return "iPhone";
        case RuntimePlatform::Editor:
            return "Editor";
    }
    return "Unknown";
}

const std::string& Application::identifier() {
    return State().identifier;
}
void Application::SetIdentifier(std::string identifier) {
    State().identifier = std::move(identifier);
}
const std::string& Application::version() {
    return State().version;
}

RuntimePlatform Application::platform() {
    return State().platform;
}
void Application::SetPlatform(RuntimePlatform platform) {
    State().platform = platform;
}
bool Application::isMobilePlatform() {
    return State().platform == RuntimePlatform::Android ||
           State().platform == RuntimePlatform::iPhone;
}

const std::string& Application::persistentDataPath() {
    AppState& s = State();
    // Setting an empty path therefore brings the default back.
    if (s.dataPath.empty()) s.dataPath = DefaultDataPath();
    if (!s.dataPathReady) {
        std::error_code ec;
        std::filesystem::create_directories(s.dataPath, ec);
        if (ec) {
            Debug::LogError("Cannot create the data directory '" + s.dataPath +
                            "': " + ec.message());
        }
        // Set even after a failure, so the error is logged once and creation is not tried again
        // until a path is set.
        s.dataPathReady = true;
    }
    return s.dataPath;
}

std::string Application::defaultPersistentDataPath() {
    return DefaultDataPath();
}

void Application::SetPersistentDataPath(std::string path) {
    State().dataPath = std::move(path);
    State().dataPathReady = false;
}

int Application::targetFrameRate() {
    return State().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    // Rates of 0 or less are folded into one value, so readers test for just -1: 0 and -30 both
    // give -1, 60 stays 60.
    State().targetFrameRate = fps <= 0 ? -1 : fps;
}

bool Application::isFocused() {
    return State().focused;
}
bool Application::isPaused() {
    return State().paused;
}
bool Application::isQuitting() {
    return State().quitting;
}

StackTraceLogType Application::GetStackTraceLogType(LogType type) {
    const int i = static_cast<int>(type);
    return (i >= 0 && i < kLogTypes) ? State().stackTrace[i] : StackTraceLogType::None;
}

void Application::SetStackTraceLogType(LogType type, StackTraceLogType kind) {
    const int i = static_cast<int>(type);
    if (i >= 0 && i < kLogTypes) State().stackTrace[i] = kind;
}

// Stops nothing by itself: the request waits in quitRequested(), and a later call replaces the
// exit code.
void Application::Quit(int exitCode) {
    State().quitRequested = true;
    State().exitCode = exitCode;
}
bool Application::quitRequested() {
    return State().quitRequested;
}
int Application::exitCode() {
    return State().exitCode;
}

Event<bool>& Application::focusChanged() {
    return State().focusChanged;
}
Event<bool>& Application::pauseChanged() {
    return State().pauseChanged;
}
Event<>& Application::quitting() {
    return State().quittingEvent;
}
Event<>& Application::lowMemory() {
    return State().lowMemory;
}

void Application::NotifyFocus(bool focused) {
    State().focused = focused;
    State().focusChanged.Invoke(focused);
}

// The event is raised on each call, even when the value has not changed, so listeners must bear
// repeats. The audio system suspends its mixer and pauses its device through it.
void Application::NotifyPause(bool paused) {
    State().paused = paused;
    State().pauseChanged.Invoke(paused);
}

void Application::NotifyQuitting() {
    // The flag is set before the event, so a listener that calls back in here returns at once, and
    // the event runs just once until ResetForTests.
    if (State().quitting) return;
    State().quitting = true;
    State().quittingEvent.Invoke();
}

void Application::NotifyLowMemory() {
    State().lowMemory.Invoke();
}

// Event listeners and the data path survive the reset; tests that change those must restore them
// themselves.
void Application::ResetForTests() {
    AppState& s = State();
    s.identifier = QUILL_APP_IDENTIFIER;
    s.platform = BuildPlatform();
    s.targetFrameRate = -1;
    s.sleepTimeout = Screen::SystemSetting;
    s.screenWidth = Screen::kDefaultWidth;
    s.screenHeight = Screen::kDefaultHeight;
    s.dpi = Screen::kDefaultDpi;
    s.focused = true;
    s.paused = false;
    s.quitting = false;
    s.quitRequested = false;
    s.exitCode = 0;
    for (int i = 0; i < kLogTypes; ++i)
        s.stackTrace[i] = DefaultStackTrace(i);
}

int Screen::sleepTimeout() {
    return State().sleepTimeout;
}
void Screen::SetSleepTimeout(int value) {
    State().sleepTimeout = value;
}

int Screen::width() {
    return State().screenWidth;
}
int Screen::height() {
    return State().screenHeight;
}
float Screen::dpi() {
    return State().dpi;
}
void Screen::SetResolution(int width, int height) {
    // A refused call leaves the earlier size whole, so no zero height gets in here to upset code
    // that divides by it, as the camera rig does for its aspect.
    if (width <= 0 || height <= 0) {
        Debug::LogError("Screen resolution must be positive");
        return;
    }
    State().screenWidth = width;
    State().screenHeight = height;
}
void Screen::SetDpi(float dpi) {
    if (dpi > 0) State().dpi = dpi;
}

}  // namespace engine

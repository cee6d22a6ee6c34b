#pragma once
// What the app knows about itself and its platform, and the signals the platform sends it.
// Process-wide: the executable fills it in from its options; tests set what they need.

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Event.h"

namespace engine {

enum class RuntimePlatform { Linux, Windows, macOS, Android, iPhone, Editor };

const char* ToString(RuntimePlatform platform);

class Application {
public:
    // Dot-separated bundle identifier, e.g. "com.quillmere.arena".
    static const std::string& identifier();
    static void SetIdentifier(std::string identifier);

    // The project version the build was made from, e.g. "0.1.0".
    static const std::string& version();

    static RuntimePlatform platform();
    // The platform the running build is; tools and tests can make it report another one.
    static void SetPlatform(RuntimePlatform platform);
    static bool isMobilePlatform();

    // Where the app keeps its files: $XDG_DATA_HOME/quillmere-arena (or ~/.local/share/...)
    // unless a data directory was given. Created on first use.
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string path);
    // The place persistentDataPath() uses when none was given, without creating it: for tools that
    // must leave a folder that is not there alone.
    static std::string defaultPersistentDataPath();

    // Frames per second the wall-clock loop aims for; -1 means as fast as the display allows.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    static bool isFocused();
    static bool isPaused();
    static bool isQuitting();

    // Per log type, how much stack trace the engine log adds to an entry.
    static StackTraceLogType GetStackTraceLogType(LogType type);
    static void SetStackTraceLogType(LogType type, StackTraceLogType kind);

    // Asks the main loop to stop after the current frame.
    static void Quit(int exitCode = 0);
    static bool quitRequested();
    static int exitCode();

    // Raised by the platform layer (and by tests); the runtime forwards pause, focus and quit to
    // components.
    static Event<bool>& focusChanged();
    static Event<bool>& pauseChanged();
    static Event<>& quitting();
    static Event<>& lowMemory();

    // The platform layer reports what happened; the runtime takes it from there.
    static void NotifyFocus(bool focused);
    static void NotifyPause(bool paused);
    static void NotifyQuitting();
    static void NotifyLowMemory();

    // Back to the state of a fresh process (tests call it between cases).
    static void ResetForTests();
};

class Screen {
public:
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
    static int sleepTimeout();
    static void SetSleepTimeout(int value);

    // The drawable size in pixels: the window's (the platform layer reports every resize), or
    // the portrait phone size headless runs pretend to have.
    static constexpr int kDefaultWidth = 720;
    static constexpr int kDefaultHeight = 1280;
    static constexpr float kDefaultDpi = 96;
    static int width();
    static int height();
    static float dpi();
    static void SetResolution(int width, int height);
    static void SetDpi(float dpi);
};

}  // namespace engine

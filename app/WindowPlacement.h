#pragma once
// Where the app's window opens: its size from --window, else the settings file's window.size,
// else the size it had when the game last closed (kept in the data folder), else the portrait
// phone layout; full screen from --fullscreen or window.fullscreen; anti-aliasing from
// window.samples.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Quillmere {
class Settings;
}

namespace arena {

struct Options;

struct WindowSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

inline constexpr int kMaxWindowSide = 16384;

// "WIDTHxHEIGHT" with each side a whole number from 1 to kMaxWindowSide; nothing otherwise.
std::optional<WindowSize> ParseWindowSize(std::string_view text);

// The file in the data folder that remembers the last size.
std::filesystem::path RememberedSizeFile(const std::filesystem::path& dataFolder);
// The remembered size; nothing when there is none or the file does not hold a usable size.
std::optional<WindowSize> LoadRememberedSize(const std::filesystem::path& dataFolder);
// False (the reason in `error`) when the file could not be written.
bool SaveRememberedSize(const std::filesystem::path& dataFolder, WindowSize size,
                        std::string& error);

struct WindowPlacement {
    WindowSize size;
    bool fullscreen = false;
    int samples = 4;  // anti-aliasing, from window.samples
};

// Throws std::runtime_error naming the settings file and key for a window.size that is not a
// size.
WindowPlacement ChooseWindowPlacement(const Options& options, const Quillmere::Settings& settings,
                                      const std::filesystem::path& dataFolder, WindowSize fallback);

}  // namespace arena

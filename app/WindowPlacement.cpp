/*
 * Chooses the size, fullscreen state and sample count the window opens with, and keeps the last
 * size in a small JSON file in the data folder. ChooseWindowPlacement takes the first size it
 * finds from the options, the settings, the remembered file and the caller's fallback. A bad size
 * in the settings is an error, while a bad remembered file is passed over. Sizes read from text or
 * file, and sizes about to be saved, must have both sides from 1 to kMaxWindowSide.
 */
#include "app/WindowPlacement.h"

#include <charconv>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include <nlohmann/json.hpp>

#include "app/Options.h"
#include "src/core/Settings.h"

namespace arena {
namespace {

constexpr const char* kFileName = "window.json";

// The whole text must be one number. '720px' parses as 720 but stops before the end and is
// refused; '-5' parses but falls below 1. Five characters at most keep the value within 99999, so
// it cannot overflow.
bool ParseSide(std::string_view text, int& out) {
    if (text.empty() || text.size() > 5) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= 1 &&
           out <= kMaxWindowSide;
}

bool Usable(int side) {
    return side >= 1 && side <= kMaxWindowSide;
}

}  // namespace

// Splits at the first 'x': '720x1280' gives 720 and 1280. In '1x2x3' the second part is '2x3',
// which ParseSide refuses.
std::optional<WindowSize> ParseWindowSize(std::string_view text) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    WindowSize size;
    if (!ParseSide(text.substr(0, x), size.width) || !ParseSide(text.substr(x + 1), size.height))
        return std::nullopt;
    return size;
}

std::filesystem::path RememberedSizeFile(const std::filesystem::path& dataFolder) {
    return dataFolder / kFileName;
}

std::optional<WindowSize> LoadRememberedSize(const std::filesystem::path& dataFolder) {
    std::ifstream in(RememberedSizeFile(dataFolder));
    if (!in) return std::nullopt;
    // A damaged file only loses the remembered size: the window opens at the default.
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    // With exceptions off, a failed parse gives a discarded value, which is not an object, so
    // damaged text and valid JSON of another shape both end here.
    if (!json.is_object()) return std::nullopt;
    const auto width = json.find("width"), height = json.find("height");
    if (width == json.end() || height == json.end() || !width->is_number_integer() ||
        !height->is_number_integer())
        return std::nullopt;
    const WindowSize size{width->get<int>(), height->get<int>()};
    if (!Usable(size.width) || !Usable(size.height)) return std::nullopt;
    return size;
}

bool SaveRememberedSize(const std::filesystem::path& dataFolder, WindowSize size,
                        std::string& error) {
    // Refused before any file is touched, so the size remembered earlier stays.
    if (!Usable(size.width) || !Usable(size.height)) {
        error = "not a window size";
        return false;
    }
    // Written beside and renamed over, so a crash mid-write leaves the old size, not half a file.
    const std::filesystem::path file = RememberedSizeFile(dataFolder);
    // The suffix is appended to the full name, giving 'window.json.tmp' in the same folder; the
    // rename then stays within one file system.
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << nlohmann::json{{"width", size.width}, {"height", size.height}}.dump() << '\n';
        // A failed open or write shows up in the stream state here, and the rename is not reached.
        // The enclosing block closes the file before it is renamed.
        if (!out.flush()) {
            error = "cannot write " + temporary.string();
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        error = "cannot replace " + file.string() + ": " + ec.message();
        return false;
    }
    return true;
}

WindowPlacement ChooseWindowPlacement(const Options& options, const Quillmere::Settings& settings,
                                      const std::filesystem::path& dataFolder,
                                      WindowSize fallback) {
    WindowPlacement placement;
    // Either source can switch fullscreen on; the option cannot switch off what the settings ask
    // for.
    placement.fullscreen = options.fullscreen || settings.GetBool("window", "fullscreen");
    placement.samples = settings.GetInt("window", "samples");
    const std::string configured = settings.GetString("window", "size");
    std::optional<WindowSize> fromSettings;
    if (!configured.empty()) {
        fromSettings = ParseWindowSize(configured);
        // Checked even when the options give a size, so a bad setting is reported and not hidden
        // by the command line.
        if (!fromSettings) {
            const std::string file =
                settings.file() ? settings.file()->filename().string() : "settings";
            throw std::runtime_error(file + ": 'window.size' must be a size like 720x1280, not '" +
                                     configured + "'");
        }
    }
    // With no size option, a setting of 720x1280 and a remembered 900x1600, the window gets
    // 720x1280. The remembered file is read only when neither of the first two gives a size.
    if (options.windowSize) {
        placement.size = {options.windowSize->first, options.windowSize->second};
    } else if (fromSettings) {
        placement.size = *fromSettings;
    } else if (const std::optional<WindowSize> last = LoadRememberedSize(dataFolder)) {
        placement.size = *last;
    } else {
        placement.size = fallback;
    }
    return placement;
}

}  // namespace arena

/*
 * Turns the command-line words into an Options value, or into an error message worded for the
 * user. ParseOptions walks the arguments once from left to right, with a small helper that takes
 * an option's value from the next argument, and checks values as it reads them. Rules between
 * options come after the walk, when the order in which they were given no longer matters. Nothing
 * is printed or run here: the caller must look at the error before it uses the options.
 */
#include "app/Options.h"

#include "app/WindowPlacement.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "content/Content.h"

namespace arena {
namespace {

// Takes the text only if the whole of it is a number that fits T. from_chars skips no spaces,
// takes no plus sign and stops at the first character it cannot use, so '12x' leaves ptr short of
// end and fails, as do an empty text and a value too large for T.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// strtod stops at the first character it cannot use, so end must reach the end of the text: '5s'
// fails. An empty text would pass that test with nothing read, so it needs its own. isfinite turns
// away 'inf', 'nan' and numbers too large for a double.
bool ParseSeconds(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size() && std::isfinite(out);
}

}  // namespace

// Some numbers here are typed by hand: 60 frames, 2 runs and skills 0 to 2 repeat
// kScreenshotFrames, kDefaultBotRuns and kMaxBotSkill, so a change to one of those needs a change
// here, as does a new option in ParseOptions.
std::string UsageText() {
    return "Usage: arena [options]\n"
           "       arena clock [--server HOST] [--port N] [--attempts K]\n"
           "       arena keygen [--settings FILE] [--force] [--if-missing]\n"
           "       arena save export [--out FILE] | import FILE\n"
           "\n"
           "Runs Quillmere Arena. 'arena clock' asks a time server for the current time the way\n"
           "the game's clock does and prints the outcome as one JSON line; 'arena keygen' makes\n"
           "the key that encrypts the save data; 'arena save' exports and imports the save.\n"
           "\n"
           "Options:\n"
           "  --headless        run without a window, on a simulated clock\n"
           "  --frames N        stop after N frames (N >= 1)\n"
           "  --seconds S       stop after S seconds of simulated time (S > 0)\n"
           "  --data-dir DIR    keep saves and preferences in DIR instead of the user's data\n"
           "                    folder ($XDG_DATA_HOME/quillmere-arena)\n"
           "  --seed N          seed the random source, so that a run can be replayed\n"
           "  --consent ANSWER  answer the consent screen, if it shows, with its own toggle and\n"
           "                    button: accept or deny (deny leaves it up; nothing is tracked)\n"
           "  --scene NAME      go straight on to scene NAME (Splash, MainGame) once the\n"
           "                    framework has booted, skipping the splash's wait\n"
           "  --settings FILE   read the app's settings from FILE instead of\n"
           "                    $XDG_CONFIG_HOME/quillmere-arena/settings.json\n"
           "  --screenshot FILE render in a window, write the frame after --frames N (60 by\n"
           "                    default) as a PNG image to FILE, and exit\n"
           "  --window WxH      open the window W by H screen points (say 1080x1920 or\n"
           "                    1280x720); by default it opens at its size when the game\n"
           "                    last closed (the settings file's window.size overrides that)\n"
           "  --fullscreen      cover the whole screen (or window.fullscreen in the settings)\n"
           "  --bot             let the built-in player play (the default with --headless):\n"
           "                    it swipes and taps through the same input as a person\n"
           "  --no-bot          headless, only step the scenes; nothing plays\n"
           "  --bot-skill N     how well the bot plays: 0 (poorly), 1 (default) or 2 (well)\n"
           "  --runs N          stop once N runs have ended (a death, the shop, the next run);\n"
           "                    a headless bot run with no other limit plays 2\n"
           "  --stats           show the frame time (ms, median and 95th percentile) on screen\n"
           "  --version         print the version and exit\n"
           "  --verbose         with --version: also the commit, build type, compiler and the\n"
           "                    versions of the libraries the game runs on\n"
           "  --help            print this help and exit\n"
           "\n"
           "Exit status: 0 on success, 1 on failure, 2 on a usage error.\n";
}

// Stops at the first bad argument and returns what was read up to then along with the error. A
// repeated option overwrites its earlier value, so the last one counts.
ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i on to the value, so the loop does not read it as an option. It takes the next
        // argument whatever it looks like: '--frames -5' gets as far as the range check. On false
        // the error is already set, and the caller only has to return.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Only a flag: parsing goes on, so a bad argument after --help is still an error.
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            if (!value(v)) return r;
            std::int64_t n = 0;
            if (!ParseNumber(v, n) || n < 1) {
                r.error = "--frames needs a whole number of at least 1, not '" + v + "'";
                return r;
            }
            o.frames = n;
        } else if (a == "--seconds") {
            if (!value(v)) return r;
            double s = 0;
            if (!ParseSeconds(v, s) || s <= 0) {
                r.error = "--seconds needs a number greater than 0, not '" + v + "'";
                return r;
            }
            o.seconds = s;
        } else if (a == "--data-dir") {
            if (!value(v)) return r;
            // An empty string would still count as a given folder, since the optional would hold a
            // value, so it is refused.
            if (v.empty()) {
                r.error = "--data-dir needs a folder";
                return r;
            }
            o.dataDir = v;
        } else if (a == "--settings") {
            if (!value(v)) return r;
            if (v.empty()) {
                r.error = "--settings needs a file";
                return r;
            }
            o.settingsFile = v;
        } else if (a == "--consent") {
            if (!value(v)) return r;
            if (v != "accept" && v != "deny") {
                r.error = "--consent needs accept or deny, not '" + v + "'";
                return r;
            }
            o.consent = v;
        } else if (a == "--scene") {
            if (!value(v)) return r;
            const auto scenes = content::SceneNames();
            // Compares text, not pointers, because v is a std::string. Case matters: 'splash' does
            // not match 'Splash'.
            if (std::find(scenes.begin(), scenes.end(), v) == scenes.end()) {
                std::string names;
                for (const char* name : scenes)
                    names += (names.empty() ? "" : ", ") + std::string(name);
                r.error = "unknown scene '" + v + "'; the scenes are " + names;
                return r;
            }
            o.scene = v;
        } else if (a == "--screenshot") {
            if (!value(v)) return r;
            if (v.empty()) {
                r.error = "--screenshot needs a file";
                return r;
            }
            o.screenshot = v;
        } else if (a == "--window") {
            if (!value(v)) return r;
            const std::optional<WindowSize> size = ParseWindowSize(v);
            if (!size) {
                r.error = "--window needs a size like 720x1280 (each side 1 to " +
                          std::to_string(kMaxWindowSide) + "), not '" + v + "'";
                return r;
            }
            o.windowSize = std::make_pair(size->width, size->height);
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--bot") {
            // Left unset, bot follows --headless through BotPlays; --bot and --no-bot override
            // that, whichever comes last.
            o.bot = true;
        } else if (a == "--no-bot") {
            o.bot = false;
        } else if (a == "--bot-skill") {
            if (!value(v)) return r;
            int n = 0;
            if (!ParseNumber(v, n) || n < 0 || n > kMaxBotSkill) {
                r.error = "--bot-skill needs 0, 1 or 2, not '" + v + "'";
                return r;
            }
            o.botSkill = n;
        } else if (a == "--runs") {
            if (!value(v)) return r;
            int n = 0;
            if (!ParseNumber(v, n) || n < 1) {
                r.error = "--runs needs a whole number of at least 1, not '" + v + "'";
                return r;
            }
            o.runs = n;
        } else if (a == "--stats") {
            o.stats = true;
        } else if (a == "--seed") {
            if (!value(v)) return r;
            std::uint32_t n = 0;
            // The unsigned 32-bit type sets the range: '-1' and '4294967296' both fail to parse.
            if (!ParseNumber(v, n)) {
                r.error = "--seed needs a whole number from 0 to 4294967295, not '" + v + "'";
                return r;
            }
            o.seed = n;
        } else {
            r.error = "unknown option '" + a + "'";
            return r;
        }
    }
    // These run after the loop, so --verbose and --version work in either order. Each failed rule
    // replaces the message before it: --screenshot with --headless and --seconds reports only the
    // clash with --seconds.
    if (o.verbose && !o.version) r.error = "--verbose goes with --version";
    if (o.frames && o.seconds) r.error = "give --frames or --seconds, not both";
    if (o.screenshot && o.headless) r.error = "--screenshot needs a window; leave out --headless";
    if (o.screenshot && o.seconds) r.error = "--screenshot counts --frames, not --seconds";
    if ((o.windowSize || o.fullscreen) && o.headless)
        r.error = "--headless has no window; leave out --window and --fullscreen";
    return r;
}

}  // namespace arena

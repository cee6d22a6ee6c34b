/*
 * Runs one check of the network clock from command-line arguments and turns the outcome into an
 * exit status. The arguments are read left to right over defaults taken from the clock's own
 * settings, and the first bad one ends the run with status 2 before any request is made. What
 * remains goes to the clock check, whose result is printed whether or not a server answered; usage
 * errors go to stderr instead.
 */
#include "app/ClockTool.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

#include "src/time/ClockCheck.h"
#include "src/time/UnbiasedTime.h"

namespace arena {
namespace {

constexpr const char* kUsage =
    "Usage: arena clock [--server HOST] [--port N] [--attempts K]\n"
    "\n"
    "Asks a time server for the current UTC time, the way the game's clock does, and prints\n"
    "the outcome as one JSON line.\n"
    "\n"
    "  --server HOST   time server (default pool.ntp.org)\n"
    "  --port N        UDP port, 1 to 65535 (default 123)\n"
    "  --attempts K    requests to make before giving up, K >= 1 (default 3)\n"
    "\n"
    "Exit status: 0 when a server answered, 1 when none did, 2 on a usage error.\n";

template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    // from_chars stops at the first character that does not fit, so the text counts only if it
    // stopped at the very end: "12x" yields 12 but leaves ptr on the x and is refused.
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

int UsageError(const std::string& message) {
    std::fprintf(stderr, "arena clock: %s\nTry 'arena clock --help'.\n",
                 message.c_str());
    return 2;
}

}  // namespace

int RunClockTool(const std::vector<std::string>& args) {
    const Quillmere::UnbiasedTime::Settings defaults;
    std::string server = defaults.ntpServer;
    int port = defaults.ntpPort;
    int attempts = defaults.maxRetry;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (a != "--server" && a != "--port" && a != "--attempts") {
            return UsageError("unknown option " + a);
        }
        if (i + 1 >= args.size()) return UsageError("option " + a + " needs a value");
        // Moves i onto the value, so the loop's own step lands on the next option; `a` still
        // refers to the option's name.
        const std::string& value = args[++i];
        if (a == "--server") {
            if (value.empty()) return UsageError("--server needs a host name");
            server = value;
        } else if (a == "--port") {
            // Parsed as an int so that 70000 is read and then refused by the range check; the
            // narrowing to 16 bits below therefore loses nothing.
            if (!ParseNumber(value, port) || port < 1 || port > 65535) {
                return UsageError("--port needs a number from 1 to 65535, not '" + value + "'");
            }
        } else if (!ParseNumber(value, attempts) || attempts < 1) {
            return UsageError("--attempts needs a whole number of at least 1, not '" + value + "'");
        }
    }
    const Quillmere::ClockCheckResult result = Quillmere::RunClockCheck(
        server, static_cast<std::uint16_t>(port), attempts, defaults.timeoutSeconds);
    std::printf("%s\n", Quillmere::ToJsonLine(result).c_str());
    return result.status == Quillmere::UnbiasedTime::TimeStatus::Success ? 0 : 1;
}

}  // namespace arena

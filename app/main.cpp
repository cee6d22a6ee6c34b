// arena: the game's executable. Parses the command line, sets up the application's state, boots
// the engine with the registered content and runs it until asked to stop.

#include <sys/stat.h>

#include <cstdio>
#include <exception>
#include <random>
#include <string>
#include <vector>

#include "app/ClockTool.h"
#include "app/KeygenTool.h"
#include "app/SaveTool.h"
#include "app/Options.h"
#include "app/Run.h"
#include "engine/core/Application.h"
#include "src/debug/BuildInfo.h"

int main(int argc, char** argv) {
    // Everything the app creates holds the player's data or the key to it: its folders and files
    // are private to the user (0700 and 0600), whichever part of the app or library makes them.
    ::umask(077);
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty()) {
        const std::vector<std::string> rest(args.begin() + 1, args.end());
        if (args[0] == "clock") return arena::RunClockTool(rest);
        if (args[0] == "keygen") return arena::RunKeygenTool(rest);
        if (args[0] == "save") return arena::RunSaveTool(rest);
    }
    const arena::ParseResult parsed = arena::ParseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "arena: %s\nTry 'arena --help'.\n", parsed.error.c_str());
        return 2;
    }
    const arena::Options& options = parsed.options;
    if (options.help) {
        std::fputs(arena::UsageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("arena %s\n", engine::Application::version().c_str());
        if (options.verbose)
            std::fputs(Quillmere::BuildInfo::Current().DetailsText().c_str(), stdout);
        return 0;
    }
    try {
        return arena::Run(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "arena: %s\n", e.what());
        return 1;
    }
}

/*
 * Runs the keygen command: it reads the arguments, settles on a settings file, decides whether a
 * key there may be replaced and has WriteNewKeyMaterial do the writing. That decision has to be
 * made here, since the writer replaces a key without asking. Exit codes are 0 for success or
 * nothing to do, 1 for a failure or a kept key, and 2 for wrong usage.
 */
#include "app/KeygenTool.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "app/KeyMaterialFile.h"
#include "src/core/Settings.h"

namespace arena {
namespace {

constexpr const char* kUsage =
    "Usage: arena keygen [--settings FILE] [--force] [--if-missing]\n"
    "\n"
    "Makes the key material that encrypts the save data (storage.key1 and storage.key2) and\n"
    "writes it into the settings file, created readable by its owner only.\n"
    "\n"
    "  --settings FILE  the settings file (default "
    "$XDG_CONFIG_HOME/quillmere-arena/settings.json)\n"
    "  --force          replace existing key material: saves made with the old key become\n"
    "                   unreadable\n"
    "  --if-missing     succeed without changes when key material exists\n";

int Fail(const std::string& message, int code = 1) {
    std::fprintf(stderr, "arena keygen: %s\n", message.c_str());
    return code;
}

}  // namespace

int RunKeygenTool(const std::vector<std::string>& args) {
    std::optional<std::filesystem::path> file;
    bool force = false, ifMissing = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Help ends the run at once: arguments after it are not looked at, though a bad one before
        // it has already been refused.
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--force") {
            force = true;
        } else if (a == "--if-missing") {
            ifMissing = true;
        } else if (a == "--settings") {
            // An empty name is refused too, as a quoted but unset shell variable would give.
            if (i + 1 >= args.size() || args[i + 1].empty())
                return Fail("--settings needs a file", 2);
            file = args[++i];
        } else {
            return Fail("unknown option '" + a + "'\nTry 'arena keygen --help'.", 2);
        }
    }
    if (force && ifMissing) return Fail("give --force or --if-missing, not both", 2);
    // The default is looked up only when no file was named. It can come back empty, which counts
    // as a failure (1), not as wrong usage (2).
    if (!file) file = Quillmere::Settings::DefaultFile();
    if (!file) return Fail("no settings file given and no home folder to put one in");

    // Key material counts as there even when the settings check refuses it: it may be a key
    // with a typo that its owner can still mend.
    if (SettingsFileSetsKey(*file)) {
        if (ifMissing) return 0;
        // With --force the run falls through to the write below, which overwrites both values.
        if (!force) {
            return Fail("key material exists in " + file->string() +
                        "; a lost key makes every save unreadable, so it is kept "
                        "(--force replaces it)");
        }
    }
    std::string error;
    if (!WriteNewKeyMaterial(*file, error)) return Fail(error);
    std::printf("arena keygen: wrote new key material to %s\n", file->string().c_str());
    return 0;
}

}  // namespace arena

/*
 * Runs the save export and import commands from argument list to exit status. Parse turns the
 * arguments into a Request, RunSaveTool opens the settings, the data folder and the save manager
 * in that order, and Export or Import does the work on the manager. An import file is read before
 * any of that, so a wrong path fails before the data folder is opened. Failures go through Fail or
 * CheckSaveKey, which print the reason, and exceptions from the opening steps on become status 1.
 */
#include "app/SaveTool.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/DataFolder.h"
#include "app/PrivateFile.h"
#include "app/SaveKeyCheck.h"
#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "src/core/FrameworkSettings.h"
#include "src/core/Settings.h"
#include "src/persistence/SaveGameManager.h"

namespace arena {
namespace {

constexpr const char* kUsage =
    "Usage: arena save export [--out FILE] [--settings FILE] [--data-dir DIR]\n"
    "       arena save import FILE [--settings FILE] [--data-dir DIR]\n"
    "\n"
    "export  prints the stored text of the current save slot, or of the newest older one when\n"
    "        the current one cannot be read (or writes it to FILE, readable by its owner only);\n"
    "        it changes nothing stored\n"
    "import  puts a text made by export in place of the current slot; a text this app cannot\n"
    "        read (damaged, cut short, or made with another key) is refused and nothing changes\n"
    "\n"
    "Both work on an existing data folder (the game's, or DIR) and refuse while the game runs\n"
    "on it. Exit status: 0 on success, 1 when nothing was exported or imported, 2 on a usage\n"
    "error.\n";

// Returns the code it is given, so that a caller can report and leave in one statement. The
// default 1 means the work failed; usage errors pass 2.
int Fail(const std::string& message, int code = 1) {
    std::fprintf(stderr, "arena save: %s\n", message.c_str());
    return code;
}

// Parse fills `out` only for export and `in` only for import, and a successful import request has
// `in` set. Import and RunSaveTool rely on that.
struct Request {
    std::string command;
    std::optional<std::string> out, in, settingsFile, dataDir;
};

// Null when the tool should stop with `status` (help printed, or a usage error).
std::optional<Request> Parse(const std::vector<std::string>& args, int& status) {
    // Help is looked for in all the arguments before anything is checked, so 'import --help'
    // prints the usage with status 0 instead of complaining about a missing file.
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            status = 0;
            return std::nullopt;
        }
    }
    // From here on every null result is a usage error, so the status is set once. On success the
    // caller overwrites it with the result of the command.
    status = 2;
    if (args.empty()) {
        Fail("give 'export' or 'import'\nTry 'arena save --help'.", 2);
        return std::nullopt;
    }
    Request r;
    r.command = args[0];
    if (r.command != "export" && r.command != "import") {
        Fail("unknown command '" + r.command + "'\nTry 'arena save --help'.", 2);
        return std::nullopt;
    }
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the option and moves i onto it, so the loop does not see it
        // again. With {export, --out, a.txt}, i is 1 at '--out'; the value is args[2], i becomes
        // 2, and the loop ends. A missing or empty value is refused.
        auto value = [&](std::optional<std::string>& target, const char* needs) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                Fail(a + " needs " + needs, 2);
                return false;
            }
            target = args[++i];
            return true;
        };
        if (a == "--out" && r.command == "export") {
            if (!value(r.out, "a file")) return std::nullopt;
        } else if (a == "--settings") {
            if (!value(r.settingsFile, "a file")) return std::nullopt;
        } else if (a == "--data-dir") {
            if (!value(r.dataDir, "a folder")) return std::nullopt;
        } else if (r.command == "import" && !r.in && !a.starts_with("--")) {
            // The first argument that is not an option is the import file. A second one finds `in`
            // taken and falls through to the error below, as does a file name given to export.
            r.in = a;
        } else {
            Fail("unknown option '" + a + "'\nTry 'arena save --help'.", 2);
            return std::nullopt;
        }
    }
    if (r.command == "import" && !r.in) {
        Fail("import needs the file to read", 2);
        return std::nullopt;
    }
    return r;
}

// Null means the file could not be opened; an empty file gives an empty text, which is left to
// ImportSaveData to judge. Binary mode keeps the bytes as they are stored.
std::optional<std::string> ReadImport(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream buffer;
    buffer << file.rdbuf();
    std::string text = buffer.str();
    // An exported text may have gained a final line break on its way through an editor.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

// Needs a manager that has already been opened, since LastLoad tells how that opening went:
// Unreadable ends the export, Older exports with a warning, and anything else goes on quietly.
int Export(Quillmere::SaveGameManager& manager, const Request& r, const std::string& folder) {
    if (manager.secure.LastLoad() == Quillmere::SecureStorage::LoadResult::Unreadable) {
        return Fail("no save slot in '" + folder +
                    "' can be read with these settings and keys; nothing was exported");
    }
    const std::string exported = manager.ExportSaveData();
    if (exported.empty()) return Fail("there is no save in '" + folder + "'; nothing was exported");
    if (manager.secure.LastLoad() == Quillmere::SecureStorage::LoadResult::Older) {
        // The tools keep the engine log quiet, so the damage is told here in the tool's own words.
        std::fprintf(stderr,
                     "arena save: the newest save slot ('%s') cannot be read; exporting the "
                     "newest older one that can\n",
                     manager.secure.PreferenceKey().c_str());
    }
    if (r.out) {
        std::string error;
        // The added line break matches the one sent to stdout below, and ReadImport strips it
        // again, so the text makes the round trip unchanged.
        if (!WritePrivateFile(*r.out, exported + "\n", error)) {
            return Fail(error + "; nothing was exported");
        }
        return 0;
    }
    // A full disk or a closed pipe shows only here; the text must not count as written.
    const bool written =
        std::fwrite(exported.data(), 1, exported.size(), stdout) == exported.size() &&
        std::fputc('\n', stdout) != EOF && std::fflush(stdout) == 0;
    if (!written) {
        return Fail(std::string("cannot write the export: ") + std::strerror(errno) +
                    "; nothing was exported");
    }
    return 0;
}

int Import(Quillmere::SaveGameManager& manager, const Request& r, const std::string& text,
           const std::string& folder) {
    // ImportSaveData judges the text before anything is saved; a refusal returns here without
    // reaching PlayerPrefs::Save.
    if (!manager.ImportSaveData(text)) {
        return Fail("the save in " + *r.in +
                    " cannot be read by this app (damaged, cut short, or made with another key); "
                    "nothing was changed");
    }
    // The import counts only once the preferences are written, so success is not reported before
    // this call returns true.
    if (!engine::PlayerPrefs::Save()) {
        // The store would try again when it closes; a late success would contradict the message.
        engine::PlayerPrefs::Discard();
        return Fail("the save could not be written into '" + folder +
                    "' (its preferences file is locked by another program, or the disk is full); "
                    "nothing was changed");
    }
    return 0;
}

}  // namespace

int RunSaveTool(const std::vector<std::string>& args) {
    int status = 0;
    const std::optional<Request> request = Parse(args, status);
    if (!request) return status;
    const Request& r = *request;

    // Stays empty for an export, which never passes it on.
    std::string text;
    if (r.in) {
        const std::optional<std::string> read = ReadImport(*r.in);
        if (!read) return Fail("cannot read " + *r.in);
        text = *read;
    }

    // The tool's own messages say what happened; the framework's log lines would repeat them in
    // its internal words, with stack traces.
    engine::Debug::SetWriteToStderr(false);
    try {
        std::optional<std::filesystem::path> settingsPath;
        if (r.settingsFile) settingsPath = *r.settingsFile;
        Quillmere::Settings settings = Quillmere::Settings::LoadOrDefaults(settingsPath);
        Quillmere::ApplyFrameworkSettings(settings);

        std::string error;
        // The folder must be open before SaveDataExists and CheckSaveKey, which look into the
        // app's data folder. One that does not exist is refused, so a mistyped --data-dir ends
        // here.
        const std::optional<DataFolder> folder =
            DataFolder::Open(r.dataDir, DataFolder::IfMissing::Refuse, error);
        if (!folder) return Fail(error + "; nothing was " + (r.in ? "imported" : "exported"));
        // Checked before the key, so that an export from an empty folder reports the missing save
        // and not missing key material. An import skips this, since it may fill a folder that
        // holds no save yet.
        if (r.command == "export" && !SaveDataExists(settings)) {
            return Fail("there is no save in '" + folder->path() + "'; nothing was exported");
        }
        // With Refuse the tool never makes key material. CheckSaveKey has already printed the
        // reason, so this returns without Fail.
        if (!CheckSaveKey(settings, IfNoKey::Refuse, "arena save")) return 1;

        Quillmere::SaveGameManager manager = Quillmere::SaveGameManager::FromSettings(settings);
        // An export only reads: it must not save, nor keep anything aside, over what it exports.
        if (r.command == "export") {
            manager.OpenReadOnly();
        } else {
            manager.CreateOrLoadSaveData(false);
        }
        status = r.command == "export" ? Export(manager, r, folder->path())
                                       : Import(manager, r, text, folder->path());
        // Closed only after the command has run, because Import still saves or discards through
        // the preferences.
        engine::PlayerPrefs::Close();
        return status;
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
}

}  // namespace arena

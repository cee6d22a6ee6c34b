#include "app/SaveTool.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/Application.h"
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
    "        the current one cannot be read (or writes it to FILE); it changes nothing stored\n"
    "import  puts a text made by export in place of the current slot; a text this app cannot\n"
    "        read (damaged, or made with another key) is refused and nothing changes\n";

int Fail(const std::string& message, int code = 1) {
    std::fprintf(stderr, "arena save: %s\n", message.c_str());
    return code;
}

}  // namespace

int RunSaveTool(const std::vector<std::string>& args) {
    if (args.empty()) return Fail("give 'export' or 'import'\nTry 'arena save --help'.", 2);
    if (args[0] == "--help" || args[0] == "-h") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    const std::string command = args[0];
    if (command != "export" && command != "import") {
        return Fail("unknown command '" + command + "'\nTry 'arena save --help'.", 2);
    }
    std::optional<std::string> out, in, settingsFile, dataDir;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::optional<std::string>& target) {
            if (i + 1 >= args.size() || args[i + 1].empty()) return false;
            target = args[++i];
            return true;
        };
        if (a == "--out" && command == "export") {
            if (!value(out)) return Fail("--out needs a file", 2);
        } else if (a == "--settings") {
            if (!value(settingsFile)) return Fail("--settings needs a file", 2);
        } else if (a == "--data-dir") {
            if (!value(dataDir)) return Fail("--data-dir needs a folder", 2);
        } else if (command == "import" && !in && !a.starts_with("--")) {
            in = a;
        } else {
            return Fail("unknown option '" + a + "'\nTry 'arena save --help'.", 2);
        }
    }
    if (command == "import" && !in) return Fail("import needs the file to read", 2);

    std::string text;
    if (in) {
        std::ifstream file(*in, std::ios::binary);
        if (!file) return Fail("cannot read " + *in);
        std::ostringstream buffer;
        buffer << file.rdbuf();
        text = buffer.str();
        // An exported text may have gained a final line break on its way through an editor.
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    }

    try {
        std::optional<std::filesystem::path> settingsPath;
        if (settingsFile) settingsPath = *settingsFile;
        const Quillmere::Settings settings = Quillmere::Settings::LoadOrDefaults(settingsPath);
        Quillmere::ApplyFrameworkSettings(settings);
        if (dataDir) engine::Application::SetPersistentDataPath(*dataDir);
        Quillmere::SaveGameManager manager = Quillmere::SaveGameManager::FromSettings(settings);
        // An export only reads: it must not save, nor keep anything aside, over what it exports.
        if (command == "export") {
            manager.OpenReadOnly();
        } else {
            manager.CreateOrLoadSaveData(false);
        }
        int status = 0;
        if (command == "export" &&
            manager.secure.LastLoad() == Quillmere::SecureStorage::LoadResult::Unreadable) {
            status = Fail("no save slot can be read with these settings and keys; nothing exported");
        } else if (command == "export") {
            const std::string exported = manager.ExportSaveData();
            if (out) {
                std::ofstream file(*out, std::ios::binary | std::ios::trunc);
                file << exported << '\n';
                if (!file.flush()) status = Fail("cannot write " + *out);
            } else {
                std::printf("%s\n", exported.c_str());
            }
        } else if (!manager.ImportSaveData(text)) {
            status = Fail("the save in " + *in +
                          " cannot be read by this app (damaged, or made with another key); "
                          "nothing was changed");
        }
        engine::PlayerPrefs::Close();
        return status;
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
}

}  // namespace arena

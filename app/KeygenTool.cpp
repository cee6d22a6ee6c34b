/*
 * Creates a fresh pair of storage key values and puts them into the settings file, keeping the
 * file's other entries. The arguments are checked first; then an existing file is loaded and
 * searched for a key, which decides between leaving it, refusing and replacing. Only after that is
 * a mask drawn, key material made with it and the whole document written to a temporary file that
 * is renamed into place. A failure before the rename leaves the old file as it was.
 */
#include "app/KeygenTool.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <cerrno>
#include <cstring>

#include <openssl/rand.h>

#include "src/core/Settings.h"
#include "src/persistence/AESEncryption.h"

namespace arena {
namespace {

constexpr const char* kUsage =
    "Usage: arena keygen [--settings FILE] [--force] [--if-missing]\n"
    "\n"
    "Makes the key material that encrypts the save data (storage.key1 and storage.key2) and\n"
    "writes it into the settings file, created readable by its owner only.\n"
    "\n"
    "  --settings FILE  the settings file (default $XDG_CONFIG_HOME/quillmere-arena/settings.json)\n"
    "  --force          replace existing key material: saves made with the old key become\n"
    "                   unreadable\n"
    "  --if-missing     succeed without changes when key material exists\n";

int Fail(const std::string& message, int code = 1) {
    std::fprintf(stderr, "arena keygen: %s\n", message.c_str());
    return code;
}

// A random mask word of printable ASCII letters and digits.
std::optional<std::string> RandomMask(std::size_t length) {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string out;
    while (out.size() < length) {
        unsigned char byte = 0;
        if (RAND_bytes(&byte, 1) != 1) return std::nullopt;
        // Without this skip, bytes 248 to 255 would fold onto indexes 0 to 7 and make A to H
        // likelier than the rest. A byte of 130 is kept and gives 130 % 62 = 6, the letter G.
        if (byte >= 248) continue;  // 248 = 4 * 62: keeps the draw uniform
        out += kAlphabet[byte % 62];
    }
    return out;
}

// Writes the text to a new file beside `path` that only the owner can read, then moves it over.
bool WritePrivately(const std::filesystem::path& path, const std::string& text, std::string& error) {
    std::error_code ec;
    // An error in ec is not reported here: if the folder is missing, the open below fails and
    // supplies the message.
    if (!path.parent_path().empty()) std::filesystem::create_directories(path.parent_path(), ec);
    // The temporary file sits in the same folder because rename cannot move a file from one file
    // system to another.
    const std::string temp = path.string() + ".new";
    // The mode applies only when open creates the file. A ".new" file left by an earlier run keeps
    // its old mode, which is why fchmod follows.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot write " + temp + ": " + std::strerror(errno);
        return false;
    }
    ::fchmod(fd, 0600);
    std::size_t written = 0;
    // write may take only part of the buffer, so the loop goes on from the count reached. An error
    // or a zero result leaves `written` short, which the check below turns into a failure.
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    // The data is synced before the rename, so that the final name does not come to stand for
    // contents that have yet to reach the disk.
    const bool ok = written == text.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        error = "cannot write " + path.string() + ": " + std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace

int RunKeygenTool(const std::vector<std::string>& args) {
    std::optional<std::filesystem::path> file;
    bool force = false, ifMissing = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--force") {
            force = true;
        } else if (a == "--if-missing") {
            ifMissing = true;
        } else if (a == "--settings") {
            if (i + 1 >= args.size() || args[i + 1].empty()) return Fail("--settings needs a file", 2);
            file = args[++i];
        } else {
            return Fail("unknown option '" + a + "'\nTry 'arena keygen --help'.", 2);
        }
    }
    if (force && ifMissing) return Fail("give --force or --if-missing, not both", 2);
    if (!file) file = Quillmere::Settings::DefaultFile();
    if (!file) return Fail("no settings file given and no home folder to put one in");

    nlohmann::json document = nlohmann::json::object();
    std::error_code ec;
    if (std::filesystem::exists(*file, ec)) {
        try {
            // Loading checks the whole file against the schema before it is changed.
            const Quillmere::Settings current = Quillmere::Settings::Load(*file);
            // Only key1 decides whether key material exists. A file without it falls through and
            // gets a new pair even without --force, and a key2 found alone is overwritten.
            if (current.GetSecret("storage", "key1")) {
                if (ifMissing) return 0;
                if (!force) {
                    return Fail("key material exists in " + file->string() +
                                "; a lost key makes every save unreadable, so it is kept "
                                "(--force replaces it)");
                }
            }
            // The Settings object serves only for the check; the raw JSON is read again so that
            // all its other entries are carried into the rewritten file.
            std::ifstream in(*file);
            document = nlohmann::json::parse(in);
        } catch (const std::exception& e) {
            return Fail(e.what());
        }
    }

    const std::optional<std::string> mask = RandomMask(10);
    if (!mask) return Fail("the system's random source failed");
    // key1 is made with this mask, so the two values belong together and are always replaced as a
    // pair.
    document["storage"]["key2"] = *mask;
    document["storage"]["key1"] = Quillmere::AESEncryption::GenerateKeyMaterial(*mask);

    std::string error;
    if (!WritePrivately(*file, document.dump(2) + "\n", error)) return Fail(error);
    std::printf("arena keygen: wrote new key material to %s\n", file->string().c_str());
    return 0;
}

}  // namespace arena

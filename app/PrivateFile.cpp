/*
 * Writes a text to a regular file so that a reader of its name finds either the old content or the
 * whole new one. The text goes to a neighbouring file, is flushed to disk and is then renamed over
 * the target. Devices and pipes are written in place instead. Messages are built from errno, so
 * Reason must run before another call can change it.
 */
#include "app/PrivateFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace arena {
namespace {

bool WriteAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        // A signal came before any byte was written, so the write is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of 0 bytes sets no errno, so one is supplied for Reason.
            if (n == 0) errno = EIO;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

std::string Reason(const std::filesystem::path& path) {
    return "cannot write " + path.string() + ": " + std::strerror(errno);
}

}  // namespace

bool WritePrivateFile(const std::filesystem::path& path, const std::string& text,
                      std::string& error) {
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        // Moving a file over a device or a pipe would replace it rather than write to it.
        const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd < 0) {
            error = Reason(path);
            return false;
        }
        const bool ok = WriteAll(fd, text);
        if (!ok) error = Reason(path);
        ::close(fd);
        return ok;
    }

    // The same folder keeps both names on one file system, which rename needs.
    const std::string temp = path.string() + ".new";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = Reason(temp);
        return false;
    }
    // An older file of that name may have been made with wider permissions.
    bool ok = ::fchmod(fd, 0600) == 0 && WriteAll(fd, text) && ::fsync(fd) == 0;
    if (!ok) error = Reason(path);
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = Reason(path);
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = Reason(path);
    }
    // The target still has its old content here; only the new file is removed.
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

}  // namespace arena

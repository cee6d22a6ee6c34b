/*
 * Checks the data folder, creates it where allowed and locks it, then hands the lock to an object
 * that holds it until it is destroyed or abandoned. Open sets the application's data path last, so
 * a failed Open leaves that path unchanged. The object owns one file descriptor, with -1 meaning
 * none, and moves pass it on so that it is closed once.
 */
#include "app/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/core/Application.h"

namespace arena {

std::optional<DataFolder> DataFolder::Open(const std::optional<std::string>& named,
                                           IfMissing ifMissing, std::string& error) {
    namespace fs = std::filesystem;
    const std::string path = named ? *named : engine::Application::defaultPersistentDataPath();
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    bool created = false;
    // Tested before ec, because a missing folder can also set ec, and that case must lead to
    // creation, not to the general error.
    if (status.type() == fs::file_type::not_found) {
        if (ifMissing == IfMissing::Refuse) {
            error = "there is no data folder at '" + path + "'";
            return std::nullopt;
        }
        // Private to its owner: the process's file-creation mask sees to that.
        created = fs::create_directories(path, ec);
        if (ec) {
            error = "cannot use the data folder '" + path + "': it cannot be created (" +
                    ec.message() + ")";
            return std::nullopt;
        }
    } else if (ec) {
        error = "cannot use the data folder '" + path + "': " + ec.message();
        return std::nullopt;
    } else if (!fs::is_directory(status)) {
        error = "cannot use the data folder '" + path + "': it is a file, not a folder";
        return std::nullopt;
    }
    // Making a file in a folder takes both write and search permission, so both are asked for.
    if (::access(path.c_str(), W_OK | X_OK) != 0) {
        error = "cannot use the data folder '" + path + "': files cannot be written in it (" +
                std::strerror(errno) + ")";
        return std::nullopt;
    }

    // The lock sits on the folder itself, so it leaves no file behind, and the system releases it
    // when the process ends, however it ends.
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot use the data folder '" + path + "': " + std::strerror(errno);
        return std::nullopt;
    }
    // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of waiting for the other
    // process.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since close may change errno.
        const int reason = errno;
        ::close(fd);
        error = reason == EWOULDBLOCK
                    ? "the data folder '" + path +
                          "' is in use by another arena process; close that one first"
                    : "cannot lock the data folder '" + path + "': " + std::strerror(reason);
        return std::nullopt;
    }
    engine::Application::SetPersistentDataPath(path);
    return DataFolder(path, fd, created);
}

void DataFolder::Abandon() {
    if (lockFd_ >= 0) ::close(lockFd_);
    // Reset, so that the destructor or a second call does not close the descriptor again.
    lockFd_ = -1;
    std::error_code ec;
    // Removes only an empty folder; only the folder itself, never parents Open made with it.
    if (created_) std::filesystem::remove(path_, ec);
    created_ = false;
}

// Leaves the source with -1 and false. Otherwise the temporary that Open returns from would close
// the descriptor in its destructor and drop the lock the new object counts on.
DataFolder::DataFolder(DataFolder&& other) noexcept
    : path_(std::move(other.path_)),
      lockFd_(std::exchange(other.lockFd_, -1)),
      created_(std::exchange(other.created_, false)) {}

DataFolder& DataFolder::operator=(DataFolder&& other) noexcept {
    // Without this test a self-move would close the lock it is meant to keep.
    if (this != &other) {
        if (lockFd_ >= 0) ::close(lockFd_);
        path_ = std::move(other.path_);
        lockFd_ = std::exchange(other.lockFd_, -1);
        created_ = std::exchange(other.created_, false);
    }
    return *this;
}

DataFolder::~DataFolder() {
    if (lockFd_ >= 0) ::close(lockFd_);
}

}  // namespace arena

#pragma once
// The folder that holds the player's saves, preferences and queued analytics events, as one
// process uses it: checked before anything is written into it, created only where the caller
// allows, and locked for the life of the process, so that a second process on the same folder
// stops at once instead of overwriting what the first one saves.

#include <optional>
#include <string>

namespace arena {

class DataFolder {
public:
    enum class IfMissing { Create, Refuse };

    // The folder named (or the default one), made the app's data folder once it is checked and
    // locked. Nothing: `error` says why, worded for the user, and nothing was created.
    static std::optional<DataFolder> Open(const std::optional<std::string>& named,
                                          IfMissing ifMissing, std::string& error);

    DataFolder(DataFolder&& other) noexcept;
    DataFolder& operator=(DataFolder&& other) noexcept;
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    // Releases the lock.
    ~DataFolder();

    const std::string& path() const { return path_; }

    // For a start that stops before it used the folder: releases the lock and removes the folder
    // again if Open made it and it is still empty.
    void Abandon();

private:
    DataFolder(std::string path, int lockFd, bool created)
        : path_(std::move(path)), lockFd_(lockFd), created_(created) {}

    std::string path_;
    int lockFd_ = -1;
    bool created_ = false;
};

}  // namespace arena

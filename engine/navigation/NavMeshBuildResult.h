#pragma once
// What a navmesh build came to: a navmesh, or the reason there is none. The reason is the text
// the build logs, so a caller can show or test it without listening to the log. Reads true when
// a navmesh was built, so `if (NavMesh::Build())` asks the plain question.

#include <string>
#include <utility>

namespace engine {

enum class NavMeshBuildStatus {
    Built,
    NothingWalkable,  // no geometry, or no upward surface an agent fits on
    InvalidSettings,  // settings out of range, or a grid too large for them
    Failed,           // a build stage, the path query or the crowd could not be made
};

class NavMeshBuildResult {
public:
    NavMeshBuildResult() = default;
    NavMeshBuildResult(NavMeshBuildStatus status, std::string message)
        : status_(status), message_(std::move(message)) {}

    NavMeshBuildStatus status() const { return status_; }
    bool built() const { return status_ == NavMeshBuildStatus::Built; }
    explicit operator bool() const { return built(); }
    // Empty when built.
    const std::string& message() const { return message_; }

private:
    NavMeshBuildStatus status_ = NavMeshBuildStatus::Built;
    std::string message_;
};

}  // namespace engine

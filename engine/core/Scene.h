#pragma once
// A loaded scene: the root objects it owns. Scenes are built by registered builders.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // -1 for scenes that were not loaded from the registry (the start-up scene, the scene that
    // keeps objects across loads).
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }

    int rootCount() const { return static_cast<int>(roots_.size()); }
    GameObject& rootAt(int index) const { return *roots_[static_cast<std::size_t>(index)]; }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class Runtime;
    friend class GameObject;
    friend class Transform;

    std::string name_;
    int buildIndex_;
    bool loaded_ = true;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

// Fills a freshly made scene: creates its objects and sets their fields, the way an editor's
// saved scene would. The objects wake (Awake, OnEnable) after the builder returns.
using SceneBuilder = std::function<void(Scene&)>;

}  // namespace engine

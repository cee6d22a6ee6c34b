#pragma once
// A prefab is a named builder: Instantiate makes a root object with the prefab's exact name,
// runs the builder on it (it adds components, children and wires references inside the new
// hierarchy), and then wakes the whole hierarchy.

#include <functional>
#include <string>

namespace engine {

class GameObject;

using PrefabBuilder = std::function<void(GameObject& root)>;

// What a component's field holds to name a template, as an editor's prefab reference would.
class Prefab {
public:
    Prefab() = default;
    explicit Prefab(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    explicit operator bool() const { return !name_.empty(); }
    bool operator==(const Prefab&) const = default;

private:
    std::string name_;
};

}  // namespace engine

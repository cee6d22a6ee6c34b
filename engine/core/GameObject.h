#pragma once
// A node of the scene: a name, a layer, an active switch, its components (the Transform first)
// and the child objects it owns.

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    // A new object in the active scene (under `parent` when given), active, with a Transform.
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const override { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int layer() const { return layer_; }
    void SetLayer(int layer);
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    Transform& transform() const { return *transform_; }
    GameObject* parent() const { return parent_; }
    Scene* scene() const;
    // The prefab this object was built from, empty for objects made in code.
    const std::string& prefabName() const { return prefabName_; }

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args);
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    int componentCount() const { return static_cast<int>(components_.size()); }
    Component& componentAt(int index) const {
        return *components_[static_cast<std::size_t>(index)];
    }

    // Children in sibling order (the hierarchy itself is edited through Transform).
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject& childAt(int index) const { return *children_[static_cast<std::size_t>(index)]; }

    bool isDestroying() const { return destroying_; }

    // Every object in this hierarchy, this one first, parents before children.
    void CollectHierarchy(std::vector<GameObject*>& out, bool includeInactive = true);

private:
    friend class Runtime;
    friend class Transform;
    friend class Scene;
    friend class Object;

    explicit GameObject(std::string name);
    Component& Attach(std::unique_ptr<Component> component);
    // A specialised transform (the UI's RectTransform) takes the place of the plain one, with its
    // local position, rotation and scale; handles to the old one read null afterwards.
    Component& ReplaceTransform(std::unique_ptr<Transform> transform);
    // Takes this object out of its parent's children or its scene's roots.
    std::unique_ptr<GameObject> DetachSelf();
    // Puts this object under `parent`, or among the roots of `scene` when there is no parent.
    void AttachTo(std::unique_ptr<GameObject> self, GameObject* parent, Scene* scene);

    template <typename T>
    static T* FindInChildren(const GameObject& go, bool includeInactive);

    std::string name_;
    std::string tag_ = "Untagged";
    std::string prefabName_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool constructing_ = false;  // built inside a batch that has not been awoken yet
    bool destroying_ = false;
    bool destroyPending_ = false;
    Transform* transform_ = nullptr;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots only
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

namespace detail {
Scene& ActiveScene();
Scene& PersistentScene();
}  // namespace detail

// The first component of type T on an object of a loaded scene, roots in order, depth first.
template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
    for (Scene* scene : {&detail::ActiveScene(), &detail::PersistentScene()}) {
        for (int i = 0; i < scene->rootCount(); ++i) {
            if (T* t = scene->rootAt(i).GetComponentInChildren<T>(includeInactive)) return t;
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Scene* scene : {&detail::ActiveScene(), &detail::PersistentScene()}) {
        for (int i = 0; i < scene->rootCount(); ++i) {
            scene->rootAt(i).GetComponentsInChildren<T>(out, includeInactive);
        }
    }
    return out;
}

template <typename T>
T* Object::FindObjectOfType(bool includeInactive) {
    return engine::FindObjectOfType<T>(includeInactive);
}

template <typename T, typename... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    if constexpr (std::is_base_of_v<Transform, T>) {
        ReplaceTransform(std::move(owned));
    } else {
        if constexpr (std::is_base_of_v<Behaviour, T>) {
            static_cast<Behaviour&>(ref).stepMask_ = detail::StepMaskOf<T>();
        }
        Attach(std::move(owned));
    }
    return ref;
}

template <typename T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (c->isDestroying()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (c->isDestroying()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <typename T>
T* GameObject::FindInChildren(const GameObject& go, bool includeInactive) {
    if (!includeInactive && !go.activeInHierarchy()) return nullptr;
    if (T* t = go.GetComponent<T>()) return t;
    for (const auto& child : go.children_) {
        if (T* t = FindInChildren<T>(*child, includeInactive)) return t;
    }
    return nullptr;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    return FindInChildren<T>(*this, includeInactive);
}

template <typename T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components_) {
        if (c->isDestroying()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (const auto& child : children_)
        child->GetComponentsInChildren(out, includeInactive);
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* go = this; go; go = go->parent_) {
        if (T* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine

/*
 * Implements the ownership tree of scene objects and the component and behaviour calls that depend
 * on the runtime. A scene owns its roots, and each object owns its components and children through
 * unique_ptr. Changes here first update the tree or a flag, then hand over to the current Runtime
 * through RuntimeAccess, so that it acts on the finished state. Moving an object takes DetachSelf
 * and then AttachTo, with ownership held by the caller in between.
 */
#include "engine/core/GameObject.h"

#include <cassert>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/internal/RoutineScheduler.h"
#include "engine/core/internal/RuntimeAccess.h"

namespace engine {

// The Transform goes in directly rather than through Attach, so no runtime notice is sent for it.
// It takes index 0, which ReplaceTransform relies on.
GameObject::GameObject(std::string name) : name_(std::move(name)) {
    auto t = std::make_unique<Transform>();
    t->gameObject_ = this;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children first, then components, each in reverse order of creation.
    while (!children_.empty())
        children_.pop_back();
    // Popping from the back leaves the Transform at index 0 until last.
    while (!components_.empty())
        components_.pop_back();
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    Runtime& rt = Runtime::Current();
    // The constructor is private, so make_unique could not call it.
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject& go = *owned;
    Scene& scene = rt.activeScene();
    go.scene_ = &scene;
    // The object starts as a root even when a parent is given; the parent is only passed on to
    // OnObjectCreated.
    scene.roots_.push_back(std::move(owned));
    detail::RuntimeAccess::OnObjectCreated(rt, go, parent);
    return go;
}

void GameObject::SetLayer(int layer) {
    assert(layer >= 0 && layer < 32 && "layers are numbered 0 to 31");
    if (layer_ == layer) return;
    layer_ = layer;
    // Walks the live list, so an OnLayerChanged override must not add components to this object.
    for (const auto& c : components_)
        c->OnLayerChanged();
}

// One inactive ancestor is enough: an active child of an inactive parent gives false.
bool GameObject::activeInHierarchy() const {
    for (const GameObject* go = this; go; go = go->parent_) {
        if (!go->activeSelf_) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    if (destroying_) return;
    activeSelf_ = active;
    detail::RuntimeAccess::RefreshHierarchy(Runtime::Current(), *this);
}

// Only roots store a scene, so this climbs to the top first. Between DetachSelf and AttachTo the
// result is null.
Scene* GameObject::scene() const {
    const GameObject* go = this;
    while (go->parent_)
        go = go->parent_;
    return go->scene_;
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = this;
    components_.push_back(std::move(component));
    detail::RuntimeAccess::OnComponentAdded(Runtime::Current(), c);
    return c;
}

Component& GameObject::ReplaceTransform(std::unique_ptr<Transform> transform) {
    Transform& t = *transform;
    t.gameObject_ = this;
    t.SetLocalPosition(transform_->localPosition());
    t.SetLocalRotation(transform_->localRotation());
    t.SetLocalScale(transform_->localScale());
    transform_ = &t;
    // This assignment destroys the old Transform, so its local values must be copied and
    // transform_ redirected before it.
    components_.front() = std::move(transform);
    // Children kept the old transform's matrix in theirs.
    Transform::Invalidate();
    detail::RuntimeAccess::OnComponentAdded(Runtime::Current(), t);
    return t;
}

void GameObject::CollectHierarchy(std::vector<GameObject*>& out, bool includeInactive) {
    // Tests only each object's own switch, so starting below an inactive parent still collects. An
    // inactive child is skipped with its whole subtree.
    if (!includeInactive && !activeSelf_) return;
    out.push_back(this);
    for (const auto& child : children_)
        child->CollectHierarchy(out, includeInactive);
}

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_)
        out.push_back(r.get());
    return out;
}

Transform& Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::name() const {
    return gameObject_->name();
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    detail::RuntimeAccess::Refresh(Runtime::Current(), *this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject().activeInHierarchy();
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
    if (!routine) return {};
    if (isDestroying() || gameObject().isDestroying()) {
        Debug::LogError("Cannot start a routine on '" + name() + "': the object is being destroyed",
                        this);
        return {};
    }
    if (!gameObject().activeInHierarchy()) {
        Debug::LogError("Cannot start a routine on '" + name() + "': the object is inactive", this);
        return {};
    }
    return Coroutine(
        detail::RuntimeAccess::scheduler(Runtime::Current()).Start(*this, std::move(routine)));
}

void Behaviour::StopCoroutine(Coroutine& routine) {
    // The owner check keeps one behaviour from stopping another's routine through a borrowed
    // handle.
    if (!routine.state_ || routine.state_->owner != this) return;
    detail::RuntimeAccess::scheduler(Runtime::Current()).Stop(*routine.state_);
}

void Behaviour::StopAllCoroutines() {
    auto& scheduler = detail::RuntimeAccess::scheduler(Runtime::Current());
    // A routine that is running right now (it deactivated or destroyed its own object) is only
    // marked as stopped and leaves the list when it hands control back, so the list is walked
    // rather than emptied. Ending one routine may end others (its locals' destructors).
    for (std::size_t i = routines_.size(); i-- > 0;) {
        // The size is checked again because a stop can shrink the list by several. With three
        // routines, if stopping index 2 also ends another, one remains: index 1 is skipped and
        // index 0 is stopped.
        if (i < routines_.size()) scheduler.Stop(*routines_[i]);
    }
}

}  // namespace engine

namespace engine {

// The caller receives ownership, and dropping the result destroys the object with its children.
std::unique_ptr<GameObject> GameObject::DetachSelf() {
    auto& container = parent_ ? parent_->children_ : scene_->roots_;
    for (auto it = container.begin(); it != container.end(); ++it) {
        if (it->get() != this) continue;
        std::unique_ptr<GameObject> self = std::move(*it);
        container.erase(it);
        parent_ = nullptr;
        scene_ = nullptr;
        return self;
    }
    assert(false && "a game object is always owned by its parent or its scene");
    return nullptr;
}

// Appends as the last sibling or root. Exactly one of parent_ and scene_ is set afterwards, given
// a scene whenever parent is null.
void GameObject::AttachTo(std::unique_ptr<GameObject> self, GameObject* parent, Scene* scene) {
    assert(self.get() == this);
    parent_ = parent;
    if (parent) {
        scene_ = nullptr;
        parent->children_.push_back(std::move(self));
    } else {
        scene_ = scene;
        scene->roots_.push_back(std::move(self));
    }
}

namespace detail {
// Lets the search templates in the header reach the scenes where Runtime is only forward declared.
Scene& ActiveScene() {
    return Runtime::Current().activeScene();
}
Scene& PersistentScene() {
    return Runtime::Current().persistentScene();
}
}  // namespace detail

}  // namespace engine

#pragma once
// The base of a panel that fills itself with items: instances of an item template made under
// `content`, one per action, each handed to its action to set up ("a card per upgrade"). The panel
// remembers its items so that it can clear them, and can adopt items already in its hierarchy.

#include <algorithm>
#include <functional>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace Quillmere {

template <typename T>
class UI_BaseDynamicContentPanel : public engine::Behaviour {
    static_assert(std::is_base_of_v<engine::Component, T>, "items are components");

public:
    using ItemAction = std::function<void(T&)>;

    engine::Ref<engine::RectTransform> content;
    std::vector<engine::Ref<T>> items;

    // Destroys (at the end of the frame) every item still there and forgets them all.
    void ClearItems() {
        for (const engine::Ref<T>& item : items) {
            if (T* t = item.get()) engine::Object::Destroy(t->gameObject());
        }
        items.clear();
    }

    // Adopts every T in this object's hierarchy, hidden ones too, that is not an item yet.
    void FindExistingItems() {
        for (T* found : GetComponentsInChildren<T>(true)) {
            const bool known = std::any_of(items.begin(), items.end(),
                                           [found](const engine::Ref<T>& r) { return r == found; });
            if (!known) items.emplace_back(found);
        }
    }

    // One item per action, in order: an instance of the object `original` was built from, under
    // `content`, added to the items and handed to its action. An instance that cannot be made
    // (logged by the engine) is skipped with its action.
    void AddInstancesOf(const T& original, std::span<const ItemAction> actions) {
        for (const ItemAction& action : actions) {
            engine::GameObject* go = engine::Object::Instantiate(original.gameObject(), Parent());
            AddInstance(go, action);
        }
    }
    void AddInstancesOf(const engine::Prefab& prefab, std::span<const ItemAction> actions) {
        for (const ItemAction& action : actions)
            AddInstance(engine::Object::Instantiate(prefab, Parent()), action);
    }

    virtual void Open() { gameObject().SetActive(true); }
    virtual void Open(std::string_view /*sectionName*/) { Open(); }
    virtual void Close() { gameObject().SetActive(false); }

private:
    engine::Transform* Parent() const { return content.get(); }

    void AddInstance(engine::GameObject* go, const ItemAction& action) {
        T* item = go ? go->GetComponent<T>() : nullptr;
        if (!item) {
            if (go) engine::Object::Destroy(*go);
            return;
        }
        items.emplace_back(item);
        if (action) action(*item);
    }
};

}  // namespace Quillmere

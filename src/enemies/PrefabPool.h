#pragma once
// A pool of scene components made from one template: items are handed out and returned instead
// of being created and destroyed. A returned item waits in a queue, the first returned being the
// first reused; the pool only makes a new one when the queue is empty. Handing an item out does
// not show it: the item shows itself when it is set up.

#include <deque>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "src/game/GameBehaviour.h"

template <typename T>
class PrefabPool : public Quillmere::GameBehaviour {
public:
    engine::Prefab prefab;

    T* Activate() {
        T* item = nullptr;
        while (!item && !inactive.empty()) {
            // Skips items destroyed while they waited.
            item = inactive.front().get();
            inactive.pop_front();
        }
        if (!item) item = InstantiatePrefab();
        if (item) active.emplace_back(item);
        return item;
    }

    // An item that was not handed out is not queued (so returning one twice queues it once).
    void Deactivate(T& item, bool hide) {
        if (hide) item.gameObject().SetActive(false);
        for (auto it = active.begin(); it != active.end(); ++it) {
            if (it->get() != &item) continue;
            active.erase(it);
            inactive.emplace_back(&item);
            return;
        }
    }

    void ClearActive() {
        for (const auto& item : active) {
            if (!item) continue;
            item->gameObject().SetActive(false);
            inactive.push_back(item);
        }
        active.clear();
    }

    void DestroyInactive() {
        for (const auto& item : inactive) {
            if (item) engine::Object::Destroy(item->gameObject());
        }
        inactive.clear();
    }

    int ActiveCount() const { return static_cast<int>(active.size()); }

    // The type's running id: 0 first, wrapping from the largest int back to 0.
    static int IDCount() {
        idCount = idCount == std::numeric_limits<int>::max() ? 0 : idCount + 1;
        return idCount;
    }

    void OnInitialize() override {
        ClearActive();
        spawnNode = &transform();
    }

protected:
    // The template's instance under spawnNode, named exactly like the template.
    virtual T* InstantiatePrefab() {
        engine::GameObject* go = engine::Object::Instantiate(prefab, spawnNode.get());
        if (!go) return nullptr;
        go->SetName(prefab.name());
        return go->GetComponent<T>();
    }

    // The room reserved for children under spawnNode; writing reserves that many more.
    int ExpectedAmount() const { return spawnNode ? spawnNode->hierarchyCapacity() : 0; }
    void SetExpectedAmount(int more) {
        if (spawnNode) spawnNode->SetHierarchyCapacity(spawnNode->hierarchyCapacity() + more);
    }

    // Later items are created at the top of the scene.
    void ReleaseSpawnNodeInBuild() { spawnNode.reset(); }

    engine::Ref<engine::Transform> spawnNode;
    std::vector<engine::Ref<T>> active;
    std::deque<engine::Ref<T>> inactive;

private:
    static inline int idCount = -1;
};

#pragma once
// One object made on demand from a prefab asset. GetInstance loads the asset and instantiates its
// prefab the first time it is asked to; when the instance closes (ILazyInstance) its object is
// destroyed and, a frame later, once the object is gone, the asset is released.
//
// T is the component that the prefab's root carries, and the instance handed out is that
// component on the new object. The asset is a PrefabAsset<T>, which names the prefab:
//
//     Resources::Register<PrefabAsset<ShopPopup>>(
//         "UI/Shop", [] { return PrefabAsset<ShopPopup>{engine::Prefab("ShopPopup")}; });
//     LazyInstance<ShopPopup> shop;
//     shop.resourcePath = "UI/Shop";
//     ShopPopup* popup = shop.GetInstance(true, &canvas.transform());
//
// A LazyInstance lives where it was declared (a component's field): the instance's listener and
// the close routine refer back to it, and do nothing once it is gone.

#include <memory>
#include <type_traits>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "src/util/DevLog.h"
#include "src/util/ILazyInstance.h"
#include "src/util/LazyPrefab.h"

namespace Quillmere {

// The asset a LazyInstance<T> is made from: the prefab whose root carries a T.
template <typename T>
struct PrefabAsset {
    engine::Prefab prefab;
};

namespace detail {

// Runs the close routines. They cannot run on the instance they close, because an object's
// routines end with it and the release comes a frame after the object is gone. Kept across
// scene loads, so that a close just before a load still releases.
class LazyCloseHost final : public engine::Behaviour {
public:
    static LazyCloseHost& Get() {
        static engine::Ref<LazyCloseHost> host;
        if (!host) {
            engine::GameObject& go = engine::GameObject::Create("LazyInstanceCloser");
            engine::Object::DontDestroyOnLoad(go);
            host = &go.AddComponent<LazyCloseHost>();
        }
        return *host;
    }
};

}  // namespace detail

template <typename T>
class LazyInstance : public LazyPrefab<PrefabAsset<T>> {
    static_assert(std::is_base_of_v<engine::Behaviour, T> && std::is_base_of_v<ILazyInstance, T>,
                  "a lazy instance is a Behaviour that offers ILazyInstance");

public:
    using Asset = PrefabAsset<T>;

    LazyInstance() = default;
    virtual ~LazyInstance() = default;
    LazyInstance(const LazyInstance&) = delete;
    LazyInstance& operator=(const LazyInstance&) = delete;

    bool HasInstance() const { return static_cast<bool>(instance); }

    // With `load` false, only the instance that exists, if any. Null when the asset cannot be
    // loaded or instantiated; the asset is not kept then.
    virtual T* GetInstance(bool load = true, engine::Transform* parent = nullptr) {
        if (!load || instance) return instance.get();
        std::shared_ptr<Asset> asset = this->GetPrefab(nullptr);
        T* made = asset ? Instantiate(*asset, parent) : nullptr;
        if (!made) {
            this->ReleasePrefab(nullptr);
            return nullptr;
        }
        instance = made;
        made->AddEndOfObjectListener([this, alive = std::weak_ptr<const bool>(alive_)] {
            if (!alive.expired()) OnCloseCallback();
        });
        return made;
    }

    // A new copy of the asset's prefab under `parent`, and its T. A prefab without a T on its
    // root is an error in content: the copy is destroyed and the result is null.
    virtual T* Instantiate(const Asset& asset, engine::Transform* parent) {
        engine::GameObject* go = engine::Object::Instantiate(asset.prefab, parent);
        if (!go) return nullptr;
        if (T* component = go->GetComponent<T>()) return component;
        DevLog::LogError("LazyInstance", "Prefab '" + asset.prefab.name() +
                                             "' has no component of the instance's type on its "
                                             "root; its copy is destroyed");
        engine::Object::DestroyImmediate(go);
        return nullptr;
    }

    virtual void OnCloseCallback() {
        if (!instance) return;
        detail::LazyCloseHost::Get().StartCoroutine(CloseRoutine());
    }

protected:
    virtual engine::Routine CloseRoutine() {
        const std::weak_ptr<const bool> alive = alive_;
        engine::Object::Destroy(&instance->gameObject());
        instance.reset();
        co_await engine::NextFrame();
        if (alive.expired()) co_return;
        // Balances the use GetInstance took.
        this->ReleasePrefab(nullptr);
    }

    engine::Ref<T> instance;

private:
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace Quillmere

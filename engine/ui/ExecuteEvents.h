#pragma once
// Dispatch of UI events to the handler components of an object, or of the first object up its
// parent chain that has one. A handler is a component deriving from the event's interface; one
// that is a Behaviour takes events only while it is active and enabled.
//
// Handlers may destroy objects (their own included) or disable components while an event runs:
// the handlers and the parent chain are gathered as handles first, and a handler that died or was
// switched off before its turn is skipped. An exception thrown by a handler is logged and the
// remaining handlers still run.

#include <exception>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/AxisEventData.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

namespace detail {

// Reusable lists for dispatch, so that an event allocates nothing once warm; nested dispatch (a
// handler raising another event) takes a list of its own.
template <typename T>
class ScratchList {
public:
    ScratchList() {
        auto& pool = Pool();
        if (pool.empty()) {
            list_ = std::make_unique<std::vector<T>>();
        } else {
            list_ = std::move(pool.back());
            pool.pop_back();
        }
    }
    ~ScratchList() {
        list_->clear();
        Pool().push_back(std::move(list_));
    }
    ScratchList(const ScratchList&) = delete;
    ScratchList& operator=(const ScratchList&) = delete;

    std::vector<T>& items() { return *list_; }

private:
    static std::vector<std::unique_ptr<std::vector<T>>>& Pool() {
        static std::vector<std::unique_ptr<std::vector<T>>> pool;
        return pool;
    }

    std::unique_ptr<std::vector<T>> list_;
};

// Whether a component may take events now: alive, and active and enabled if it is a Behaviour.
bool ShouldSendToComponent(Component& component);

}  // namespace detail

class ExecuteEvents {
public:
    // Calls functor(handler, eventData) on every enabled T handler of `target`; answers whether
    // there was any. A null or inactive target has none.
    template <typename T, typename F>
    static bool Execute(GameObject* target, BaseEventData& eventData, F&& functor);

    // Executes on `root`, then on its parents in turn, until an object handles the event; answers
    // that object, or null when nobody on the chain did.
    template <typename T, typename F>
    static GameObject* ExecuteHierarchy(GameObject* root, BaseEventData& eventData, F&& functor);

    template <typename T>
    static bool CanHandleEvent(GameObject* go);

    // The first object from `root` up its parent chain that can handle T, or null.
    template <typename T>
    static GameObject* GetEventHandler(GameObject* root);

    // The record as the type an event needs; a record of another type is logged and gives null.
    template <typename T>
    static T* ValidateEventData(BaseEventData& data);

    static void pointerEnterHandler(IPointerEnterHandler& h, BaseEventData& d);
    static void pointerExitHandler(IPointerExitHandler& h, BaseEventData& d);
    static void pointerDownHandler(IPointerDownHandler& h, BaseEventData& d);
    static void pointerUpHandler(IPointerUpHandler& h, BaseEventData& d);
    static void pointerClickHandler(IPointerClickHandler& h, BaseEventData& d);
    static void initializePotentialDrag(IInitializePotentialDragHandler& h, BaseEventData& d);
    static void beginDragHandler(IBeginDragHandler& h, BaseEventData& d);
    static void dragHandler(IDragHandler& h, BaseEventData& d);
    static void endDragHandler(IEndDragHandler& h, BaseEventData& d);
    static void dropHandler(IDropHandler& h, BaseEventData& d);
    static void scrollHandler(IScrollHandler& h, BaseEventData& d);
    static void updateSelectedHandler(IUpdateSelectedHandler& h, BaseEventData& d);
    static void selectHandler(ISelectHandler& h, BaseEventData& d);
    static void deselectHandler(IDeselectHandler& h, BaseEventData& d);
    static void moveHandler(IMoveHandler& h, BaseEventData& d);
    static void submitHandler(ISubmitHandler& h, BaseEventData& d);
    static void cancelHandler(ICancelHandler& h, BaseEventData& d);

private:
    static void ReportInvalidEventData(const char* expected);
};

template <typename T, typename F>
bool ExecuteEvents::Execute(GameObject* target, BaseEventData& eventData, F&& functor) {
    if (!target || !target->activeInHierarchy()) return false;
    detail::ScratchList<Ref<Component>> handlers;
    auto& list = handlers.items();
    for (int i = 0; i < target->componentCount(); ++i) {
        Component& c = target->componentAt(i);
        if (dynamic_cast<T*>(&c) && detail::ShouldSendToComponent(c)) list.emplace_back(&c);
    }
    for (const Ref<Component>& ref : list) {
        Component* c = ref.get();
        if (!c || !detail::ShouldSendToComponent(*c)) continue;
        try {
            functor(*dynamic_cast<T*>(c), eventData);
        } catch (const std::exception& e) {
            Debug::LogException(e, c);
        }
    }
    return !list.empty();
}

template <typename T, typename F>
GameObject* ExecuteEvents::ExecuteHierarchy(GameObject* root, BaseEventData& eventData,
                                            F&& functor) {
    detail::ScratchList<Ref<GameObject>> chain;
    auto& list = chain.items();
    for (GameObject* go = root; go; go = go->parent())
        list.emplace_back(go);
    for (const Ref<GameObject>& ref : list) {
        GameObject* go = ref.get();
        // The handler may have destroyed the object that handled the event.
        if (go && Execute<T>(go, eventData, functor)) return ref.get();
    }
    return nullptr;
}

template <typename T>
bool ExecuteEvents::CanHandleEvent(GameObject* go) {
    if (!go || !go->activeInHierarchy()) return false;
    for (int i = 0; i < go->componentCount(); ++i) {
        Component& c = go->componentAt(i);
        if (dynamic_cast<T*>(&c) && detail::ShouldSendToComponent(c)) return true;
    }
    return false;
}

template <typename T>
GameObject* ExecuteEvents::GetEventHandler(GameObject* root) {
    for (GameObject* go = root; go; go = go->parent()) {
        if (CanHandleEvent<T>(go)) return go;
    }
    return nullptr;
}

template <typename T>
T* ExecuteEvents::ValidateEventData(BaseEventData& data) {
    T* typed = dynamic_cast<T*>(&data);
    if (!typed) ReportInvalidEventData(typeid(T).name());
    return typed;
}

}  // namespace engine

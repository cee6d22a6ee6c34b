#pragma once
// Registering a listener that may already be registered, so that it ends up there exactly once
// (a component that subscribes in OnEnable without knowing whether it unsubscribed).

#include <cstdint>
#include <utility>

#include "engine/core/Event.h"

namespace Quillmere {

class EventExtensions {
public:
    template <typename C, typename... Args>
    static void AddLazyListener(engine::Event<Args...>& event, C* object,
                                void (C::*method)(Args...)) {
        event.RemoveListener(object, method);
        event.AddListener(object, method);
    }

    // For a function listener, which has no identity of its own: `id` holds the id of the last
    // registration (0 for none) and is replaced by the new one.
    template <typename... Args>
    static void AddLazyListener(engine::Event<Args...>& event, std::uint64_t& id,
                                typename engine::Event<Args...>::Handler listener) {
        if (id != 0) event.RemoveListener(id);
        id = event.AddListener(std::move(listener));
    }
};

}  // namespace Quillmere

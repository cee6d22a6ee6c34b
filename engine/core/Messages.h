#pragma once
// Named messages: a component registers handlers under names, and a sender calls every handler of
// a name on one object's components. Animation events reach game code this way, and so do
// messages that content binds by name.
//
// A handler takes nothing or one argument (by value or const reference); a message carries
// nothing or one argument. A handler without an argument answers every message of its name; a
// handler with one answers only messages whose argument has that type, and any other message of
// its name is logged as an error and skips it. A component that is destroyed is skipped, and its
// handlers are dropped. Sending allocates nothing; registering may.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

class Component;
class GameObject;

namespace detail {

// One address per argument type: cheaper to compare than type_info, and no RTTI needed.
template <typename T>
const void* MessageTypeTag() {
    static const char tag = 0;
    return &tag;
}

template <typename Signature>
struct HandlerArgument;
template <typename R, typename A>
struct HandlerArgument<std::function<R(A)>> {
    using type = std::remove_cvref_t<A>;
};

}  // namespace detail

class Messages {
public:
    // Registers `handler` as the owner's handler for `name`, replacing the one it had. The owner
    // must be on its object already (register in Awake, not in a constructor). Handlers run in
    // the order they were registered; one registered while a message is being sent answers from
    // the next message on.
    template <typename F>
    static void Register(Component& owner, std::string_view name, F handler);
    static void Unregister(Component& owner, std::string_view name);
    static void UnregisterAll(Component& owner);

    // Calls the handlers of `name` on the target's components and answers how many ran. A
    // handler that throws is logged and the others still run.
    static int Send(GameObject& target, std::string_view name) {
        return Dispatch(target, name, nullptr, nullptr);
    }
    template <typename Arg>
    static int Send(GameObject& target, std::string_view name, const Arg& argument) {
        return Dispatch(target, name, detail::MessageTypeTag<Arg>(), &argument);
    }

    // Handlers stored for the object's components; those of destroyed components leave at the
    // next send to the object or in a later sweep.
    static int HandlerCount(const GameObject& target);

private:
    using Call = std::function<void(const void*)>;

    static void Add(Component& owner, std::string_view name, const void* argumentType, Call call);
    static int Dispatch(GameObject& target, std::string_view name, const void* argumentType,
                        const void* argument);
};

template <typename F>
void Messages::Register(Component& owner, std::string_view name, F handler) {
    if constexpr (std::is_invocable_v<F&>) {
        Add(owner, name, nullptr, [h = std::move(handler)](const void*) mutable { h(); });
    } else {
        using Arg = typename detail::HandlerArgument<decltype(std::function{handler})>::type;
        Add(owner, name, detail::MessageTypeTag<Arg>(),
            [h = std::move(handler)](const void* a) mutable { h(*static_cast<const Arg*>(a)); });
    }
}

inline int SendMessage(GameObject& target, std::string_view name) {
    return Messages::Send(target, name);
}
template <typename Arg>
int SendMessage(GameObject& target, std::string_view name, const Arg& argument) {
    return Messages::Send(target, name, argument);
}

}  // namespace engine

#pragma once
// Listener lists with the semantics notifications rely on: listeners run synchronously in the
// order they were added; a raise walks a snapshot, so listeners added while it runs wait for the
// next raise, and a listener removed while it runs is skipped if its turn has not come yet.

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Names a listener so that it can be removed again: the id Add returned, or the object and
// member function it was added with.
class ListenerKey {
public:
    ListenerKey() = default;
    explicit ListenerKey(std::uint64_t id) : id_(id) {}
    template <typename C, typename M>
    ListenerKey(const C* object, M method) : object_(object) {
        static_assert(sizeof(M) <= sizeof(method_), "member pointer too large");
        std::memcpy(method_, &method, sizeof(M));
        methodSize_ = sizeof(M);
    }
    bool operator==(const ListenerKey& o) const {
        if (id_ != 0 || o.id_ != 0) return id_ == o.id_;
        return object_ == o.object_ && methodSize_ == o.methodSize_ &&
               std::memcmp(method_, o.method_, methodSize_) == 0;
    }
    std::uint64_t id() const { return id_; }

private:
    std::uint64_t id_ = 0;
    const void* object_ = nullptr;
    alignas(void*) unsigned char method_[2 * sizeof(void*)] = {};
    std::size_t methodSize_ = 0;
};

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // Returns the id that removes this listener.
    std::uint64_t AddListener(Handler handler) {
        const std::uint64_t id = NextId();
        Append(ListenerKey(id), std::move(handler));
        return id;
    }

    template <typename C>
    void AddListener(C* object, void (C::*method)(Args...)) {
        Append(ListenerKey(object, method),
               [object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); });
    }

    void RemoveListener(std::uint64_t id) { Remove(ListenerKey(id)); }

    template <typename C>
    void RemoveListener(C* object, void (C::*method)(Args...)) {
        Remove(ListenerKey(object, method));
    }

    void RemoveAllListeners() {
        if (!list_) return;
        for (auto& e : *list_)
            e->alive = false;
        list_.reset();
    }

    int GetListenerCount() const { return list_ ? static_cast<int>(list_->size()) : 0; }

    void Invoke(Args... args) const {
        const std::shared_ptr<const List> snapshot = list_;
        if (!snapshot) return;
        for (const auto& e : *snapshot) {
            if (e->alive) e->handler(args...);
        }
    }

    // Shorthand: `event += handler` adds, and the id returned by AddListener removes.
    Event& operator+=(Handler handler) {
        AddListener(std::move(handler));
        return *this;
    }

private:
    struct Entry {
        ListenerKey key;
        Handler handler;
        bool alive = true;
    };
    using List = std::vector<std::shared_ptr<Entry>>;

    static std::uint64_t NextId() {
        static std::uint64_t next = 0;
        return ++next;
    }

    void Append(ListenerKey key, Handler handler) {
        auto next = list_ ? std::make_shared<List>(*list_) : std::make_shared<List>();
        next->push_back(std::make_shared<Entry>(Entry{key, std::move(handler)}));
        list_ = std::move(next);
    }

    // Removes the first listener with this key (a handler added twice stays once).
    void Remove(const ListenerKey& key) {
        if (!list_) return;
        for (std::size_t i = 0; i < list_->size(); ++i) {
            if (!((*list_)[i]->key == key)) continue;
            (*list_)[i]->alive = false;
            auto next = std::make_shared<List>(*list_);
            next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
            list_ = next->empty() ? nullptr : std::move(next);
            return;
        }
    }

    std::shared_ptr<const List> list_;
};

}  // namespace engine

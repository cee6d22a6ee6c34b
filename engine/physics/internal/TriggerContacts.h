#pragma once
// Trigger contact bookkeeping shared by the 3D and 2D worlds. After a step the world reports the
// pairs that touch; they are compared with the pairs of the step before, and each difference is
// sent once, as an enter or an exit, to the components of both sides. A collider that leaves the
// world (disabled, deactivated, destroyed) ends its pairs at once, while it is still alive to be
// passed along. Callbacks may add components, move, disable or destroy anything: recipients are
// walked from snapshots and handles, and events of a collider that left are dropped (an exit is
// sent only for an enter that was).
//
// Traits supplies `static int Recipients(C&, GameObject* out[2])` (the objects told of c's
// contacts) and `static void Send(Component&, C& other, bool enter)`.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine::detail {

template <typename C, typename Traits>
class TriggerContacts {
public:
    void BeginStep() { touching_.clear(); }
    void Touch(C& a, C& b) {
        if (&a == &b) return;
        Pair p{a.GetInstanceID(), b.GetInstanceID(), &a, &b};
        if (p.idA > p.idB) {
            std::swap(p.idA, p.idB);
            std::swap(p.a, p.b);
        }
        touching_.push_back(p);
    }
    void EndStep() {
        auto byIds = [](const Pair& x, const Pair& y) {
            return x.idA != y.idA ? x.idA < y.idA : x.idB < y.idB;
        };
        std::sort(touching_.begin(), touching_.end(), byIds);
        touching_.erase(std::unique(touching_.begin(), touching_.end(),
                                    [](const Pair& x, const Pair& y) {
                                        return x.idA == y.idA && x.idB == y.idB;
                                    }),
                        touching_.end());
        std::size_t i = 0, j = 0;
        while (i < touching_.size() || j < active_.size()) {
            if (j == active_.size() || (i < touching_.size() && byIds(touching_[i], active_[j]))) {
                Queue(touching_[i++], true);
            } else if (i == touching_.size() || byIds(active_[j], touching_[i])) {
                Queue(active_[j++], false);
            } else {
                ++i;
                ++j;
            }
        }
        active_.swap(touching_);
        Deliver();
    }

    void Remove(C& c) {
        const std::int64_t id = c.GetInstanceID();
        // An enter of c still waiting is dropped, and so is the exit its pair would now get.
        for (Event& e : events_) {
            if (!e.done && e.enter && (e.idA == id || e.idB == id)) {
                e.done = true;
                dropped_.push_back({e.idA, e.idB, nullptr, nullptr});
            }
        }
        std::size_t out = 0;
        for (std::size_t k = 0; k < active_.size(); ++k) {
            const Pair& p = active_[k];
            if (p.idA != id && p.idB != id) {
                active_[out++] = p;
                continue;
            }
            const bool wasDropped =
                std::any_of(dropped_.begin(), dropped_.end(),
                            [&](const Pair& d) { return d.idA == p.idA && d.idB == p.idB; });
            if (!wasDropped) Queue(p, false);
        }
        active_.resize(out);
        dropped_.clear();
        if (!delivering_) {
            Deliver();
            return;
        }
        // Inside a delivery: c's exits cannot wait for the outer loop, c may be gone by then.
        for (std::size_t k = 0; k < events_.size(); ++k) {
            if (events_[k].done || (events_[k].idA != id && events_[k].idB != id)) continue;
            events_[k].done = true;
            const Event e = events_[k];
            Send(e);
        }
    }

    // Forgets c's pairs without telling anyone (c is past its callbacks).
    void Forget(const C& c) {
        const std::int64_t id = c.GetInstanceID();
        std::erase_if(active_, [id](const Pair& p) { return p.idA == id || p.idB == id; });
        for (Event& e : events_) {
            if (e.idA == id || e.idB == id) e.done = true;
        }
    }

    // Forgets every pair without telling anyone (the world is going away).
    void Clear() {
        active_.clear();
        touching_.clear();
        events_.clear();
    }

    std::size_t pairCount() const { return active_.size(); }

private:
    struct Pair {
        std::int64_t idA, idB;
        C* a;
        C* b;
    };
    struct Event {
        std::int64_t idA, idB;
        Ref<C> a, b;
        bool enter;
        bool done;
    };

    void Queue(const Pair& p, bool enter) {
        events_.push_back({p.idA, p.idB, Ref<C>(p.a), Ref<C>(p.b), enter, false});
    }

    void Deliver() {
        if (delivering_) return;
        delivering_ = true;
        // Callbacks may queue more (a step run from a callback, a collider leaving); by index.
        for (std::size_t k = 0; k < events_.size(); ++k) {
            if (events_[k].done) continue;
            events_[k].done = true;
            const Event e = events_[k];
            Send(e);
        }
        events_.clear();
        delivering_ = false;
    }

    static void Send(const Event& e) {
        C* a = e.a.get();
        C* b = e.b.get();
        if (!a || !b) return;
        SendTo(*a, e.b, e.enter);
        a = e.a.get();
        if (!a || !e.b) return;
        SendTo(*e.b.get(), e.a, e.enter);
    }

    static void SendTo(C& self, const Ref<C>& other, bool enter) {
        GameObject* objects[2] = {nullptr, nullptr};
        const int count = Traits::Recipients(self, objects);
        Ref<GameObject> refs[2] = {objects[0], count > 1 ? objects[1] : nullptr};
        Snapshot snapshot;
        auto& components = snapshot.components();
        for (int i = 0; i < count; ++i) {
            components.clear();
            GameObject* go = refs[i].get();
            if (!go || go->isDestroying()) continue;
            for (int k = 0; k < go->componentCount(); ++k)
                components.emplace_back(&go->componentAt(k));
            for (auto& ref : components) {
                Component* c = ref.get();
                C* target = other.get();
                if (!target) return;
                if (!c || c->isDestroying()) continue;
                try {
                    Traits::Send(*c, *target, enter);
                } catch (...) {
                    Debug::LogException(std::current_exception(), c);
                }
            }
        }
    }

    // Component lists per nesting depth, kept for reuse: a delivery allocates only while they
    // grow.
    class Snapshot {
    public:
        Snapshot() : buffer_(Acquire()) {}
        ~Snapshot() {
            buffer_.clear();
            --depth_;
        }
        Snapshot(const Snapshot&) = delete;
        Snapshot& operator=(const Snapshot&) = delete;
        std::vector<Ref<Component>>& components() { return buffer_; }

    private:
        static std::vector<Ref<Component>>& Acquire() {
            static std::vector<std::unique_ptr<std::vector<Ref<Component>>>> pool;
            if (depth_ == pool.size())
                pool.push_back(std::make_unique<std::vector<Ref<Component>>>());
            return *pool[depth_++];
        }
        static inline std::size_t depth_ = 0;
        std::vector<Ref<Component>>& buffer_;
    };

    std::vector<Pair> active_;  // sorted by ids
    std::vector<Pair> touching_;
    std::vector<Pair> dropped_;
    std::vector<Event> events_;
    bool delivering_ = false;
};

}  // namespace engine::detail

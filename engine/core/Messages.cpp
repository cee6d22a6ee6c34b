/*
 * Stores message handlers in one bucket per game object and runs those matching a name when a
 * message is sent. Registering, unregistering and sending all reach the bucket through one shared
 * registry. Handlers may themselves register, unregister or send, so each bucket counts its
 * running sends, and entries are erased only once that count is back at zero.
 */
#include "engine/core/Messages.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

namespace {

// Entries are boxed so that a handler keeps its storage while a send it runs in registers more
// handlers; removal during a send only marks the entry, and the bucket is compacted afterwards.
struct Entry {
    Ref<Component> owner;
    std::string name;
    const void* argumentType = nullptr;
    std::function<void(const void*)> call;
    bool removed = false;
};

struct Bucket {
    std::vector<std::unique_ptr<Entry>> entries;
    // Sends now running on this bucket, nested ones included. Dispatch walks the entries by index,
    // so none may be erased or shifted while this is above zero.
    int sending = 0;
    // Tells Compact there may be something to erase; without it Compact returns at once.
    bool holes = false;
};

// Keyed by instance id, which is never reused, so a new object at a dead one's address cannot
// inherit its handlers.
struct Registry {
    std::unordered_map<std::int64_t, Bucket> buckets;
    std::size_t sweepAt = 64;
};

Registry& registry() {
    static Registry r;
    return r;
}

bool Dead(const Entry& e) {
    return e.removed || !e.owner || e.owner->isDestroying();
}

void Compact(Bucket& b) {
    if (b.sending > 0 || !b.holes) return;
    std::erase_if(b.entries, [](const std::unique_ptr<Entry>& e) { return Dead(*e); });
    b.holes = false;
}

// Objects that die without a send leave their buckets behind; sweeping when the table has
// doubled keeps it in proportion to the live objects.
void SweepIfDue(Registry& r) {
    if (r.buckets.size() < r.sweepAt) return;
    for (auto it = r.buckets.begin(); it != r.buckets.end();) {
        Bucket& b = it->second;
        if (b.sending == 0) {
            // An owner's death sets no flag by itself, so it is raised here to make Compact
            // examine the entries.
            b.holes = true;
            Compact(b);
        }
        if (b.entries.empty() && b.sending == 0) {
            it = r.buckets.erase(it);
        } else {
            ++it;
        }
    }
    // With 50 buckets left the next sweep comes at 100; with 10 left the floor of 64 applies.
    r.sweepAt = std::max<std::size_t>(64, 2 * r.buckets.size());
}

// A null name matches all of the owner's handlers.
void Remove(Component& owner, const std::string_view* name) {
    Registry& r = registry();
    auto it = r.buckets.find(owner.gameObject().GetInstanceID());
    if (it == r.buckets.end()) return;
    Bucket& b = it->second;
    for (auto& e : b.entries) {
        if (e->removed || e->owner.get() != &owner) continue;
        if (name && e->name != *name) continue;
        e->removed = true;
        b.holes = true;
    }
    Compact(b);
    // During a send the bucket stays even when emptied, because Dispatch still holds a reference
    // to it.
    if (b.entries.empty() && b.sending == 0) r.buckets.erase(it);
}

}  // namespace

void Messages::Add(Component& owner, std::string_view name, const void* argumentType, Call call) {
    Registry& r = registry();
    // Must come before the bucket is looked up, since the sweep can erase this object's bucket.
    SweepIfDue(r);
    Bucket& b = r.buckets[owner.gameObject().GetInstanceID()];
    for (auto& e : b.entries) {
        if (e->removed || e->owner.get() != &owner || e->name != name) continue;
        // The replacement is appended, so it runs after the object's other handlers instead of
        // taking the old one's place.
        e->removed = true;
        b.holes = true;
    }
    Compact(b);
    b.entries.push_back(std::make_unique<Entry>(
        Entry{Ref<Component>(&owner), std::string(name), argumentType, std::move(call)}));
}

void Messages::Unregister(Component& owner, std::string_view name) {
    Remove(owner, &name);
}

void Messages::UnregisterAll(Component& owner) {
    Remove(owner, nullptr);
}

int Messages::HandlerCount(const GameObject& target) {
    const Registry& r = registry();
    auto it = r.buckets.find(target.GetInstanceID());
    if (it == r.buckets.end()) return 0;
    return static_cast<int>(std::count_if(it->second.entries.begin(), it->second.entries.end(),
                                          [](const auto& e) { return !e->removed; }));
}

int Messages::Dispatch(GameObject& target, std::string_view name, const void* argumentType,
                       const void* argument) {
    Registry& r = registry();
    auto it = r.buckets.find(target.GetInstanceID());
    if (it == r.buckets.end()) return 0;
    // Stays valid while handlers add buckets for other objects, as an unordered_map does not move
    // its elements when it grows.
    Bucket& b = it->second;
    ++b.sending;
    int called = 0;
    // Fixed before the first call, so handlers appended during this send lie past the end of the
    // loop.
    const std::size_t count = b.entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *b.entries[i];
        if (e.removed || e.name != name) continue;
        if (Dead(e)) {
            b.holes = true;
            continue;
        }
        Component* owner = e.owner.get();
        if (e.argumentType && e.argumentType != argumentType) {
            Debug::LogError("Message '" + e.name + "' to '" + target.name() +
                                "': a handler takes an argument of another type than the "
                                "message carries; it is skipped",
                            owner);
            continue;
        }
        ++called;
        try {
            e.call(argument);
        } catch (...) {
            Debug::LogException(std::current_exception(), owner);
        }
    }
    // In a nested send the count is still above zero here, so Compact leaves the work to the
    // outermost one.
    --b.sending;
    Compact(b);
    return called;
}

}  // namespace engine

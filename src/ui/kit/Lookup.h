#pragma once
// One entry of a lookup table edited as a list: a key and what it gives.

#include <utility>

namespace Quillmere::UI_Kit::Sprites::Lookups {

template <typename TKey, typename TValue>
struct Lookup {
    TKey Key{};
    TValue Value{};

    Lookup() = default;
    Lookup(TKey key, TValue value) : Key(std::move(key)), Value(std::move(value)) {}
};

}  // namespace Quillmere::UI_Kit::Sprites::Lookups

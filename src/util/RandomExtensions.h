#pragma once
// Random picks and shuffles over any collection: each operation draws from the engine's shared
// random stream, or from a generator the caller passes (a subsystem that must replay, or must not
// disturb the shared stream). Nothing here allocates.
//
// The shuffle visits positions from the end of the range down and swaps each with a position drawn
// from the whole range. When the range ends past index 2, a draw that hits the visited position is
// drawn again, so every visited position changes; a range ending at 2 or before may keep it.

#include <iterator>
#include <ranges>
#include <stdexcept>
#include <type_traits>

#include "engine/math/Random.h"
#include "engine/math/RandomGenerator.h"

namespace Quillmere {

namespace random_detail {

struct SharedStream {
    int Range(int min, int max) const { return engine::Random::Range(min, max); }
};

// The element itself for collections that outlive the call, a copy for temporary ones.
template <typename R>
using Picked = std::conditional_t<std::ranges::borrowed_range<R>, std::ranges::range_reference_t<R>,
                                  std::ranges::range_value_t<R>>;

}  // namespace random_detail

class RandomExtensions {
public:
    // An element at an index drawn uniformly from [0, count). Throws std::out_of_range for an
    // empty collection.
    template <std::ranges::forward_range R>
    static random_detail::Picked<R> GetRandom(R&& items) {
        int id = 0;
        return Pick<R>(items, id, random_detail::SharedStream{});
    }
    template <std::ranges::forward_range R>
    static random_detail::Picked<R> GetRandom(R&& items, engine::RandomGenerator& random) {
        int id = 0;
        return Pick<R>(items, id, random);
    }
    // Also gives the index drawn.
    template <std::ranges::forward_range R>
    static random_detail::Picked<R> GetRandom(R&& items, int& id) {
        return Pick<R>(items, id, random_detail::SharedStream{});
    }
    template <std::ranges::forward_range R>
    static random_detail::Picked<R> GetRandom(R&& items, int& id, engine::RandomGenerator& random) {
        return Pick<R>(items, id, random);
    }

    template <std::ranges::random_access_range R>
    requires std::ranges::sized_range<R>
    static void Shuffle(R&& items) {
        Permute(items, 0, static_cast<int>(std::ranges::size(items)),
                random_detail::SharedStream{});
    }
    template <std::ranges::random_access_range R>
    requires std::ranges::sized_range<R>
    static void Shuffle(R&& items, engine::RandomGenerator& random) {
        Permute(items, 0, static_cast<int>(std::ranges::size(items)), random);
    }
    // Shuffles the index range [start, end) in place. Throws std::out_of_range when a range of
    // two or more positions does not lie inside the collection.
    template <std::ranges::random_access_range R>
    requires std::ranges::sized_range<R>
    static void Shuffle(R&& items, int start, int end) {
        Permute(items, start, end, random_detail::SharedStream{});
    }
    template <std::ranges::random_access_range R>
    requires std::ranges::sized_range<R>
    static void Shuffle(R&& items, int start, int end, engine::RandomGenerator& random) {
        Permute(items, start, end, random);
    }

private:
    template <typename R, typename Source>
    static random_detail::Picked<R> Pick(R& items, int& id, Source&& random) {
        const auto count = std::ranges::distance(items);
        if (count <= 0) throw std::out_of_range("GetRandom needs at least one element");
        id = random.Range(0, static_cast<int>(count));
        return *std::ranges::next(std::ranges::begin(items), id);
    }

    template <typename R, typename Source>
    static void Permute(R& items, int start, int end, Source&& random) {
        if (end - 1 <= start) return;
        if (start < 0 || end > static_cast<int>(std::ranges::size(items)))
            throw std::out_of_range("Shuffle range lies outside the collection");
        const auto first = std::ranges::begin(items);
        for (int i = end - 1; i > start;) {
            const int j = random.Range(start, end);
            if (end > 2 && j == i) continue;
            std::ranges::iter_swap(first + i, first + j);
            --i;
        }
    }
};

}  // namespace Quillmere

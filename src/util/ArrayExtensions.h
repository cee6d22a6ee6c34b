#pragma once
// Helpers for arrays held in fields: resizing with a hook for each element that appears or goes
// (the save-slot list keeps its slots matched to a count this way), swapping, range sorting with
// a comparer that answers like a three-way comparison (negative, zero, positive).
//
// An absent array is a null pointer.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace Quillmere {

class ArrayExtensions {
public:
    // Nothing for an absent array or one of that size already. Shrinking first hands each element
    // that is cut off to `remove`, from the last down to index `newSize`; growing fills each new
    // slot in index order with `create()` (default-constructed elements without it). Throws
    // std::out_of_range for a negative size.
    template <typename T>
    static void ResizeArrayTo(std::vector<T>* array, int newSize,
                              const std::type_identity_t<std::function<T()>>& create = {},
                              const std::type_identity_t<std::function<void(T&)>>& remove = {}) {
        if (!array) return;
        ResizeArrayTo(*array, newSize, create, remove);
    }
    template <typename T>
    static void ResizeArrayTo(std::vector<T>& array, int newSize,
                              const std::type_identity_t<std::function<T()>>& create = {},
                              const std::type_identity_t<std::function<void(T&)>>& remove = {}) {
        if (newSize < 0) throw std::out_of_range("ResizeArrayTo needs a size of zero or more");
        const std::size_t size = static_cast<std::size_t>(newSize);
        if (array.size() == size) return;
        if (size < array.size()) {
            if (remove) {
                for (std::size_t i = array.size(); i-- > size;)
                    remove(array[i]);
            }
            array.erase(array.begin() + static_cast<std::ptrdiff_t>(size), array.end());
            return;
        }
        array.reserve(size);
        while (array.size() < size)
            array.push_back(create ? create() : T{});
    }

    // Throws std::out_of_range for an index outside the array.
    template <std::ranges::random_access_range R>
    requires std::ranges::sized_range<R>
    static void Swap(R&& arr, int left, int right) {
        const auto size = static_cast<std::ptrdiff_t>(std::ranges::size(arr));
        if (left < 0 || right < 0 || left >= size || right >= size)
            throw std::out_of_range("Swap index outside the array");
        std::ranges::iter_swap(std::ranges::begin(arr) + left, std::ranges::begin(arr) + right);
    }

    // Sorts [start, end) by `comparer(a, b)` (negative when a goes first); elements that compare
    // equal keep their order. An `end` of -1 or past the array means the array's end; a range of
    // fewer than two elements is left alone. Throws std::out_of_range for a negative start.
    template <std::ranges::random_access_range R, typename Comparer>
    requires std::ranges::sized_range<R>
    static void Sort(R&& arr, Comparer comparer, int start = 0, int end = -1) {
        if (start < 0) throw std::out_of_range("Sort needs a start of zero or more");
        const int size = static_cast<int>(std::ranges::size(arr));
        if (end == -1 || end > size) end = size;
        if (end - start < 2) return;
        const auto first = std::ranges::begin(arr);
        std::stable_sort(first + start, first + end,
                         [&comparer](const auto& a, const auto& b) { return comparer(a, b) < 0; });
    }

    template <std::ranges::sized_range R>
    static bool IsNullOrEmpty(const R* arr) {
        return !arr || std::ranges::empty(*arr);
    }
    template <std::ranges::sized_range R>
    static bool IsNullOrEmpty(const std::optional<R>& arr) {
        return !arr || std::ranges::empty(*arr);
    }

    // Moves the entries that are set (non-null, engaged) to the front, keeping their order, and
    // answers how many there are: the index of the first empty slot.
    template <std::ranges::random_access_range R>
    requires std::ranges::sized_range<R>
    static int FrontSort(R&& arr) {
        const auto first = std::ranges::begin(arr);
        const int size = static_cast<int>(std::ranges::size(arr));
        int front = 0;
        for (int i = 0; i < size; ++i) {
            if (!static_cast<bool>(first[i])) continue;
            if (i != front) std::ranges::iter_swap(first + i, first + front);
            ++front;
        }
        return front;
    }
};

}  // namespace Quillmere

#pragma once
// A comparer made from a function or from a key, answering like a three-way comparison
// (negative, zero, positive) for ArrayExtensions::Sort and alike. Less() adapts it to the
// standard algorithms.

#include <compare>
#include <functional>
#include <utility>

namespace Quillmere {

template <typename T>
class LambdaComparer {
public:
    explicit LambdaComparer(std::function<int(const T&, const T&)> compareFunction)
        : _compareFunction(std::move(compareFunction)) {}

    // Compares key(a) with key(b).
    template <typename Key>
    static LambdaComparer From(Key key) {
        return LambdaComparer([key](const T& a, const T& b) { return Order(key(a), key(b)); });
    }
    // Compares key(b) with key(a): the reverse order.
    template <typename Key>
    static LambdaComparer FromReversed(Key key) {
        return LambdaComparer([key](const T& a, const T& b) { return Order(key(b), key(a)); });
    }

    int Compare(const T& a, const T& b) const { return _compareFunction(a, b); }
    int operator()(const T& a, const T& b) const { return Compare(a, b); }
    auto Less() const {
        return [comparer = *this](const T& a, const T& b) { return comparer.Compare(a, b) < 0; };
    }

private:
    template <typename K>
    static int Order(const K& a, const K& b) {
        const auto order = std::compare_weak_order_fallback(a, b);
        return order < 0 ? -1 : (order > 0 ? 1 : 0);
    }

    std::function<int(const T&, const T&)> _compareFunction;
};

}  // namespace Quillmere

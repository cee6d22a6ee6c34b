/*
 * Draws an index by subtracting the weights in turn from one random number until it falls below
 * zero.
 */
#include "src/util/WeightedRandom.h"

#include <numeric>
#include <utility>

namespace Quillmere {

WeightedRandom::WeightedRandom(std::vector<int> weights)
    : WeightedRandom(std::move(weights), engine::RandomGenerator()) {}

// totalValue is declared before _weights, so the sum is taken before the vector is moved away.
WeightedRandom::WeightedRandom(std::vector<int> weights, engine::RandomGenerator random)
    : totalValue(std::accumulate(weights.begin(), weights.end(), 0)),
      _random(random),
      _weights(std::move(weights)) {}

int WeightedRandom::Next() {
    int r = _random.Range(0, totalValue);
    for (std::size_t i = 0; i < _weights.size(); ++i) {
        r -= _weights[i];
        if (r < 0) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace Quillmere

#pragma once
// Draws indices with chances proportional to integer weights: {3, 1} gives 0 three times as
// often as 1. The generator is its own, so its draws do not disturb the shared stream.

#include <vector>

#include "engine/math/RandomGenerator.h"

namespace Quillmere {

class WeightedRandom {
public:
    // A generator seeded from the platform's entropy.
    explicit WeightedRandom(std::vector<int> weights);
    // Continues from `random`'s state; the caller's generator is not advanced.
    WeightedRandom(std::vector<int> weights, engine::RandomGenerator random);

    int totalValue = 0;

    // The index whose share of [0, totalValue) the draw falls in; -1 when no weight is positive.
    int Next();

private:
    engine::RandomGenerator _random;
    std::vector<int> _weights;
};

}  // namespace Quillmere

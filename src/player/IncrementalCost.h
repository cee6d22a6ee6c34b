#pragma once
// A named cost that grows along a compound-interest curve, capped at maxLevel. With the defaults
// each level costs twice the one before: 2^level.

#include <string>

#include "src/player/CompoundInterestData.h"

class IncrementalCost {
public:
    std::string name;
    CompoundInterestData cost;
    int maxLevel = 25;

    double GetCost(int level) const;
    void Test() const {}
};

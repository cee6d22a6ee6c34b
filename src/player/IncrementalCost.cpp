/*
 * Prices a level on its curve; by default level 3 costs 8.
 */
#include "src/player/IncrementalCost.h"

#include "src/player/CompoundInterest.h"

double IncrementalCost::GetCost(int level) const {
    return CompoundInterest::Calculate(cost, level);
}

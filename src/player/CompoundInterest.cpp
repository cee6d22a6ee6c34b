/*
 * Every value comes from one power: growth factor to the number of periods. The whole-number
 * overload runs the double one, then rounds and range-checks, while the records pass themselves to
 * the overload that asks them for their factor.
 */
#include "src/player/CompoundInterest.h"

#include <cmath>
#include <stdexcept>

#include "src/player/AdvCompoundInterestData.h"

double CompoundInterest::Calculate(double startValue, double interestRate, int timesPerThing,
                                   double things, double interestFloor) {
    // For 100 at rate 1, 2 periods per thing, 1 thing and floor 1: 100 × (0.5 + 1)^2 = 225.
    return startValue *
           std::pow(interestRate / timesPerThing + interestFloor, timesPerThing * things);
}

std::uint64_t CompoundInterest::Calculate(std::uint64_t startValue, double interestRate,
                                          int timesPerThing, double things, double interestFloor) {
    // The cast picks the double overload; without it this call would recurse without end. Amounts
    // above 2^53 may lose their lowest digits here.
    const double value = Calculate(static_cast<double>(startValue), interestRate, timesPerThing,
                                   things, interestFloor);
    // Rounded in the default mode, to nearest with halves to even.
    const double rounded = std::nearbyint(value);
    // 2^64 is the first double above the range; NaN fails both tests.
    if (!(rounded >= 0.0 && rounded < 18446744073709551616.0))
        throw std::overflow_error("Value was either too large or too small for a UInt64.");
    return static_cast<std::uint64_t>(rounded);
}

double CompoundInterest::Calculate(const CompoundInterestData& data, double things) {
    return data.base * std::pow(data.Body(), data.timesPerThing * things);
}

double CompoundInterestData::Calculate(double level) const {
    return CompoundInterest::Calculate(*this, level);
}

double AdvCompoundInterestData::Calculate(double level) const {
    return CompoundInterest::Calculate(*this, level);
}

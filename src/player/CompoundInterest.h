#pragma once
// Compound interest, for cost curves: a start value grown by (interestRate / timesPerThing +
// interestFloor) per period, timesPerThing periods per thing.

#include <cstdint>

class CompoundInterestData;

class CompoundInterest {
public:
    CompoundInterest() = delete;

    static double Calculate(double startValue, double interestRate, int timesPerThing,
                            double things, double interestFloor);
    // The same on whole amounts: the result is rounded to the nearest integer (halves to even).
    // One that does not fit in 64 unsigned bits throws std::overflow_error.
    static std::uint64_t Calculate(std::uint64_t startValue, double interestRate, int timesPerThing,
                                   double things, double interestFloor);
    // base × Body^(timesPerThing × things), with the record's own growth factor.
    static double Calculate(const CompoundInterestData& data, double things);
};

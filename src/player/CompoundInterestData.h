#pragma once
// A compound-interest cost curve with the interest paid `timesPerThing` times per level:
// base × (1 + interestRate / timesPerThing)^(timesPerThing × level).

#include "src/player/BasicCompoundInterestData.h"

class CompoundInterestData : public BasicCompoundInterestData {
public:
    static constexpr const char* FORMULA =
        "base * \n(1 + (interestRate / timesPerThing)) ^ (timesPerThing * level)";

    int timesPerThing = 1;

    double Body() const override { return interestRate / timesPerThing + 1; }
    double Calculate(double level) const override;
};

#pragma once
// The compound-interest curve with a floor other than 1 under the interest:
// base × (interestFloor + interestRate / timesPerThing)^(timesPerThing × level).

#include "src/player/CompoundInterestData.h"

class AdvCompoundInterestData : public CompoundInterestData {
public:
    static constexpr const char* FORMULA =
        "base * \n(interestFloor + (interestRate / timesPerThing)) ^ (timesPerThing * level)";

    double interestFloor = 1;

    double Body() const override { return interestFloor + interestRate / timesPerThing; }
    double Calculate(double level) const override;
};

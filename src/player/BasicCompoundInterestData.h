#pragma once
// A cost curve of the form base × (1 + interestRate)^level: the simplest of the game's
// compound-interest curves, which the derived records refine.

#include <cmath>

class BasicCompoundInterestData {
public:
    static constexpr const char* FORMULA = "base * (1 + interestRate) ^ (level)";

    double base = 1;
    double interestRate = 1;

    BasicCompoundInterestData() = default;
    BasicCompoundInterestData(const BasicCompoundInterestData&) = default;
    BasicCompoundInterestData& operator=(const BasicCompoundInterestData&) = default;
    virtual ~BasicCompoundInterestData() = default;

    // The growth factor per step.
    virtual double Body() const { return 1 + interestRate; }
    virtual double Calculate(double level) const {
        return base * std::pow(1 + interestRate, level);
    }
};

#pragma once
// Mean and variance of a stream of values without keeping the values (Welford's method, which
// stays accurate where the naive sum of squares cancels out).

namespace Quillmere {

class RunningStat {
public:
    int n = 0;

    void Clear() { n = 0; }
    void Push(double x);

    int NumDataValues() const { return n; }
    // 0 without values.
    double Mean() const { return n > 0 ? newM : 0.0; }
    // The sample variance; 0 with fewer than two values.
    double Variance() const { return n > 1 ? newS / (n - 1) : 0.0; }
    double StandardDeviation() const;

private:
    double oldM = 0.0;
    double newM = 0.0;
    double oldS = 0.0;
    double newS = 0.0;
};

}  // namespace Quillmere

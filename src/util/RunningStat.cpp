/*
 * Folds each value into a running mean and sum of squared deviations: pushing 2, then 4 gives mean
 * 3 and sum 2.
 */
#include "src/util/RunningStat.h"

#include <cmath>

namespace Quillmere {

void RunningStat::Push(double x) {
    ++n;
    if (n == 1) {
        oldM = newM = x;
        oldS = newS = 0.0;
        return;
    }
    newM = oldM + (x - oldM) / n;
    newS = oldS + (x - oldM) * (x - newM);
    oldM = newM;
    oldS = newS;
}

double RunningStat::StandardDeviation() const {
    return std::sqrt(Variance());
}

}  // namespace Quillmere

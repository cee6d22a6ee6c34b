#include "src/util/MutatingInt.h"

#include <algorithm>
#include <cstdint>

namespace Quillmere {

int MutatingInt::Mutate() {
    const std::int64_t drawn = range.GetRandom();
    // In 64 bits, so that a value near the ends of int with a wide step does not overflow.
    const std::int64_t low = static_cast<std::int64_t>(value) - mutationStep;
    const std::int64_t high = static_cast<std::int64_t>(value) + mutationStep;
    value = static_cast<int>(std::max(low, std::min(drawn, high)));
    return value;
}

}  // namespace Quillmere

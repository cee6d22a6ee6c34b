#include "src/ui/kit/Counter.h"

#include <cstdint>
#include <limits>

namespace Quillmere {
namespace {

int Saturate(std::int64_t v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

}  // namespace

bool Counter::HandleValueCore(int value, bool higher) {
    if (value == lastValue) return false;
    lastValue = value;
    onValueChanged.Invoke(value);
    if (higher)
        onValueUp.Invoke(value);
    else
        onValueDown.Invoke(value);
    return true;
}

void Counter::Add(int plus) {
    if (plus == 0) return;
    HandleValueCore(Saturate(std::int64_t{lastValue} + plus), plus > 0);
}

void Counter::Subtract(int min) {
    if (min == 0) return;
    HandleValueCore(Saturate(std::int64_t{lastValue} - min), min < 0);
}

}  // namespace Quillmere

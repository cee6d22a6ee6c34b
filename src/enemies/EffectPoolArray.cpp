#include "src/enemies/EffectPoolArray.h"

#include <algorithm>

#include "src/enemies/EffectPool.h"

void EffectPoolArray::Handle(const EffectPoolArrayInfo& info) {
    if (array.empty()) return;
    // Wide, so that no index and offset can overflow on the way to the clamp.
    const long long last = static_cast<long long>(array.size()) - 1;
    const long long k = std::clamp(static_cast<long long>(info.index) - offset, 0LL, last);
    if (EffectPool* pool = array[static_cast<std::size_t>(k)].get()) pool->Handle(info.position);
}

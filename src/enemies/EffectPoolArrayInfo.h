#pragma once
// Which pool of an EffectPoolArray shows an effect, and where.

#include "engine/math/Vector3.h"

struct EffectPoolArrayInfo {
    int index = 0;
    engine::Vector3 position;
};

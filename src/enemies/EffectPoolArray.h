#pragma once
// A row of effect pools picked by index, such as one burst per combo step. Indices count from
// `offset` (1 by default); an index below the row uses its first pool, one past it the last.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "src/enemies/EffectPoolArrayInfo.h"

class EffectPool;

class EffectPoolArray : public engine::Behaviour {
public:
    std::vector<engine::Ref<EffectPool>> array;
    int offset = 1;

    // An empty row, or a pool that is gone, shows nothing.
    void Handle(const EffectPoolArrayInfo& info);
};

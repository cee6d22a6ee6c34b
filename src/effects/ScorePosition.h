#pragma once
// A point that scored and by how much (where a kill dropped its gold), for events that start
// effects there.

#include "engine/math/Vector3.h"

namespace Quillmere {

struct ScorePosition {
    engine::Vector3 position = engine::Vector3::zero;
    int amount = 0;
};

}  // namespace Quillmere

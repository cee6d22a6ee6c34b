#pragma once
// A navigation move: the raw axis vector and the direction it was read as.

#include "engine/math/Vector2.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/MoveDirection.h"

namespace engine {

class AxisEventData : public BaseEventData {
public:
    using BaseEventData::BaseEventData;

    Vector2 moveVector;
    MoveDirection moveDir = MoveDirection::None;
};

}  // namespace engine

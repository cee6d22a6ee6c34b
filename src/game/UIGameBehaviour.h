#pragma once
// A UI component that is also part of the gameplay (the world-space bars).

#include "src/game/UIBehaviour.h"

namespace Quillmere {

class UIGameBehaviour : public UIBehaviour {};

}  // namespace Quillmere

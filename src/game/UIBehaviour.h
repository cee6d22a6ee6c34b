#pragma once
// The game's UI base (not the engine's UI base class of the same name).

#include "src/game/BaseUIBehaviour.h"

namespace Quillmere {

class UIBehaviour : public BaseUIBehaviour {
public:
    void SelfAssign(UIController*) override {}
};

}  // namespace Quillmere

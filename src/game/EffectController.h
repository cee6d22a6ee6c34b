#pragma once
// The effects branch of the game's tree, reached by every game component as Effects().

#include "src/game/GameBehaviour.h"

namespace Quillmere {

class EffectController : public GameBehaviour {
public:
    void OnInitialize() override {}
};

}  // namespace Quillmere

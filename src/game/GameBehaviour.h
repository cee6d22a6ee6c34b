#pragma once
// The base of the game's own components: a tree member that also reaches the effects controller.

#include "src/game/BaseGameBehaviour.h"

namespace Quillmere {

class EffectController;

class GameBehaviour : public BaseGameBehaviour {
public:
    EffectController* Effects() const;
    GameController* Controller() const { return gameController; }
};

}  // namespace Quillmere

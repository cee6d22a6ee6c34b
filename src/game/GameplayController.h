#pragma once
// The gameplay branch of the game's tree, initialised and stepped by the game controller.

#include "src/game/GameBehaviour.h"

namespace Quillmere {

class GameplayController : public GameBehaviour {
public:
    void OnInitialize() override {}
};

}  // namespace Quillmere

#pragma once
// The base of the game's UI components. SelfAssign is kept for UI components that would register
// themselves with the UI controller; the game's own ones need not.

#include "src/game/GameBehaviour.h"

namespace Quillmere {

class UIController;

class BaseUIBehaviour : public GameBehaviour {
public:
    virtual void SelfAssign(UIController* controller) = 0;
};

}  // namespace Quillmere

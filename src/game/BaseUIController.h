#pragma once
// The UI branch of the game's tree: the screens the game opens, set up in the scene.

#include "engine/core/Ref.h"
#include "src/game/GameBehaviour.h"

// The screens are the game's own, outside the framework's namespace.
class UI_EndScreen;
class UI_Powerups;
class UI_Upgrades;

namespace Quillmere {

class UIController;

class BaseUIController : public GameBehaviour {
public:
    engine::Ref<UI_EndScreen> endScreen;
    engine::Ref<UI_Powerups> powerups;
    engine::Ref<UI_Upgrades> upgrades;

    virtual UIController* This() = 0;
};

}  // namespace Quillmere

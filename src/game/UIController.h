#pragma once
// The HUD's controller: the health bar and the wave and gold counters, reached by the warrior and
// the spawner through the game controller.

#include "engine/core/Ref.h"
#include "src/game/BaseUIController.h"

namespace engine {
class Text;
}

class UI_Fillbar;

namespace Quillmere {

class UIController : public BaseUIController {
public:
    engine::Ref<UI_Fillbar> healthBar;
    engine::Ref<engine::Text> waveCounter;
    engine::Ref<engine::Text> goldCounter;

    UIController* This() override { return this; }
    void OnInitialize() override;
};

}  // namespace Quillmere

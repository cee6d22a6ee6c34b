#include "src/game/UIController.h"

namespace Quillmere {

void UIController::OnInitialize() {
    // The HUD's bars and counters are driven by the warrior and the spawner; the end screen is a
    // member of the tree and learns the controller from here.
    if (BaseGameBehaviour* end = TreeMember(endScreen)) end->Initialize(this);
}

}  // namespace Quillmere

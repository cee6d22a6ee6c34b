#include "src/game/UIController.h"

namespace Quillmere {

void UIController::OnInitialize() {
    // The HUD's bars and counters are driven by the warrior and the spawner; the screens that
    // need the controller get it from here as they join the scene.
}

}  // namespace Quillmere

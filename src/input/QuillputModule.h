#pragma once
// The game's input module for the UI event system: the engine's stock processing of touches, the
// mouse and navigation, except that while the game controller's interaction blocker reports
// Blocked no touch or mouse button is seen to go down or up, so nothing can be pressed or clicked.
// Pointer movement, drags already under way, scrolling and navigation go on during a block. Until
// the game controller hands itself over (HandleStart), nothing is blocked.

#include "engine/core/Ref.h"
#include "engine/ui/StandaloneInputModule.h"
#include "src/game/BaseGameController.h"

namespace Quillmere {

class QuillputModule : public engine::StandaloneInputModule {
public:
    // The controller whose interaction blocker is consulted; reads null once it is destroyed.
    engine::Ref<BaseGameController> gameController;

    void Initialize(BaseGameController* controller) { gameController = controller; }
    virtual bool ForceAutoSelect() { return false; }

protected:
    engine::PointerEventData* GetTouchPointerEventData(const engine::Touch& touch, bool& pressed,
                                                       bool& released) override;
    MouseState& GetMousePointerEventData(int id) override;

private:
    bool InteractionBlocked() const;
};

}  // namespace Quillmere

#pragma once
// The game's input module for the UI event system: the engine's stock processing of touches, the
// mouse and navigation, except that while the game controller's interaction blocker reports
// Blocked no touch or mouse button is seen to go down or up, so nothing can be pressed or clicked.
// Pointer movement, drags already under way, scrolling and navigation go on during a block. Until
// the game controller hands itself over (HandleStart), nothing is blocked.

#include "engine/core/Ref.h"
#include "engine/ui/StandaloneInputModule.h"
#include "src/input/InteractionBlocker.h"

namespace Quillmere {

// The game controller sits a layer above input: the module knows it only as the owner of the
// blocker it consults.
class BaseGameController;

class QuillputModule : public engine::StandaloneInputModule {
public:
    // Takes the controller whose interaction blocker is consulted. A template so that input needs
    // no definition of the controller: the caller, who has one, instantiates it.
    template <typename Controller>
    void Initialize(Controller* controller) {
        gameController_ = controller;
        blocker_ = controller ? &controller->interactionBlocker : nullptr;
    }
    // Reads null once the controller is destroyed; its blocker is not read after that.
    const engine::Ref<BaseGameController>& gameController() const { return gameController_; }

    virtual bool ForceAutoSelect() { return false; }

protected:
    engine::PointerEventData* GetTouchPointerEventData(const engine::Touch& touch, bool& pressed,
                                                       bool& released) override;
    MouseState& GetMousePointerEventData(int id) override;

private:
    bool InteractionBlocked() const;

    engine::Ref<BaseGameController> gameController_;
    const InteractionBlocker* blocker_ = nullptr;
};

}  // namespace Quillmere

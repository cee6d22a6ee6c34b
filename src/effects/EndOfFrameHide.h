#pragma once
// The hide that the show-and-hide helpers share: an object still active in the scene is switched
// off at the end of the frame, after everything else this frame has seen and drawn it.

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace Quillmere {

class EndOfFrameHide {
public:
    // Nothing when the owner's object is not active in the scene or a hide is already on its way.
    static void Hide(engine::Behaviour& owner, engine::Coroutine& handle);
};

}  // namespace Quillmere

#pragma once
// Drives an object's simple clip player from events: restart or play a clip, and hide the
// object at the end of the frame (so that whatever else happens this frame still sees it), also
// whenever this component is switched off while hideOnDisable.

#include <string_view>

#include "engine/animation/Animation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Quillmere {

class AnimateMe : public engine::Behaviour {
public:
    bool hideOnDisable = true;
    engine::Ref<engine::Animation> animate;

    // Shows the object and rewinds its clip.
    void RestartAnimation();
    void Play(std::string_view animName);
    // While the object is active: hides it at the end of this frame.
    void Hide();

    void OnDisable() override;

private:
    engine::Coroutine hiding_;
};

}  // namespace Quillmere

#pragma once
// A text setter whose every new text fades in: after each text it raises onColorChange along
// colorOverTime for fadeTime seconds of game time, then whenDone, and may hide itself again (a
// "+50" that appears and goes). It can start hidden: fully transparent until its first text.

#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/math/Gradient.h"
#include "src/ui/kit/SetTextEvent.h"

namespace Quillmere {

class TextColorAnimation : public SetTextEvent {
public:
    engine::Gradient colorOverTime;
    float fadeTime = 1.0f;
    bool hideOnAwake = false;
    bool hideWhenDone = false;
    engine::Event<> whenDone;

    void Awake() override;
    void OnDisable() override;

    // Stops the fade and shows nothing: the colour (0, 0, 0, 0).
    void HideNow();
    // Back to how it starts: hidden, or shown with no fade running.
    void Restart();
    bool IsAnimating() const { return animation_.isRunning(); }

    // Sends the text, then starts the fade over (only while the object is active).
    void SetTextNoFormat(std::string_view text) override;

private:
    engine::Routine Animate();

    engine::Coroutine animation_;
};

}  // namespace Quillmere

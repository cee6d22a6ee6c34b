#pragma once
// What the kit's smart controls share: a short refusal of repeated presses, and the control's
// state changes as events and tint colours for whatever the scene wants to react with.
//
// A press is accepted only once the engine time (scaled game time) has reached blockUntil;
// accepting it moves blockUntil delayInteraction seconds on. So a second tap within half a
// second (the default) of an accepted one is refused, and the control takes the next tap after
// that. Controls on a screen shown while the game's time stands still (a pause menu) time their
// blocks on unscaled time instead: on the stopped clock the first accepted tap would refuse every
// later one until the game goes on.

#include <string_view>

#include "engine/core/Event.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/Selectable.h"
#include "src/game/Events.h"

namespace Quillmere {

class SmartCore {
public:
    enum class BlockResult { Succeeded = 0, Failed = 1 };

    virtual ~SmartCore() = default;

    bool useEvents = false;
    float delayInteraction = 0.5f;
    // On the engine's scaled time, or its unscaled time when set.
    float blockUntil = 0.0f;
    bool useUnscaledTime = false;
    engine::Event<> onNormal;
    engine::Event<> onHighlighted;
    engine::Event<> onPressed;
    engine::Event<> onDisabled;
    ColorEvent onColorTint;

    // True when the press must be refused: the control is not interactable, or a press was
    // accepted too recently. A press that is not refused starts the next block.
    virtual bool IsBlockingInteraction(bool isInteractable);
    // Failed while a block runs; otherwise blocks for `length` seconds.
    virtual BlockResult BlockInteraction(float length);
    // Accepts the next press at once.
    virtual void ResetInteraction();
    // With useEvents, raises the event of the state "Normal", "Highlighted", "Pressed" or
    // "Disabled"; other states raise nothing.
    virtual void DoStateTransition(std::string_view state, bool instant);
    // With a colour-tint transition, raises onColorTint with the state's colour of the block.
    void HandleTint(engine::Selectable::Transition transition, const engine::ColorBlock& colors,
                    std::string_view state);

    // The name a control's state goes by in the two calls above.
    static std::string_view StateName(engine::Selectable::SelectionState state);

private:
    float Now() const;
};

}  // namespace Quillmere

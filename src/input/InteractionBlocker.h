#pragma once
// Shuts pointer input to the UI off for a reason and a bounded time, typically right after a
// button press so that a second tap cannot land on what the first one opened. A block lifts by
// itself once its time-out passes (Blocked reads false at once; the next HandleUpdate clears the
// reason and reports the time-out).
//
// Blocks are timed on the engine's unscaled run time, not on the framework's clock: that clock
// moves in whole seconds once a network time is adopted and jumps when a new one is, either of
// which would stretch or cut a half-second block.

#include <limits>

#include "engine/core/Event.h"

namespace Quillmere {

enum class InteractionBlockReason : int {
    NotBlocked = 0,
    GenericButtonPress = 1,
};

const char* FormatEnumName(InteractionBlockReason reason);

using InteractionBlockEvent = engine::Event<InteractionBlockReason>;

class InteractionBlocker {
public:
    InteractionBlockEvent onBlock;
    InteractionBlockEvent onUnblock;
    InteractionBlockEvent onTimeOut;

    // False while no Core runs; otherwise whether the time-out lies ahead.
    bool Blocked() const;
    InteractionBlockReason BlockReason() const { return blockReason_; }

    // Starts or replaces the block for `duration` seconds of unscaled run time (the game's pause
    // and time scale do not stretch it). NotBlocked is not a reason: std::invalid_argument, and the
    // running block stays as it was.
    void Block(InteractionBlockReason reason, float duration);
    void Unblock();
    void HandleUpdate();

private:
    InteractionBlockReason blockReason_ = InteractionBlockReason::NotBlocked;
    // Unscaled run time, in seconds, at which the current block ends.
    double blockTimeOut_ = -std::numeric_limits<double>::infinity();
};

}  // namespace Quillmere

/*
 * Keeps a single block as a reason plus an end time, and tells listeners when it starts, is lifted
 * or runs out. Block sets both values, Blocked looks only at the end time, and HandleUpdate turns
 * an end time that has passed into onTimeOut. Each event is invoked after the state has changed,
 * so listeners already see the new state.
 */
#include "src/input/InteractionBlocker.h"

#include <stdexcept>

#include "engine/core/Time.h"
#include "src/core/Core.h"
#include "src/util/DevLog.h"
#include "src/util/Format.h"

namespace Quillmere {

const char* FormatEnumName(InteractionBlockReason reason) {
    switch (reason) {
        case InteractionBlockReason::NotBlocked: return "NotBlocked";
        case InteractionBlockReason::GenericButtonPress: return "GenericButtonPress";
    }
    return "Unknown";
}

namespace {

double Now() {
    return engine::Time::unscaledTimeAsDouble();
}

}  // namespace

bool InteractionBlocker::Blocked() const {
    if (!Core::Instance()) return false;
    return blockTimeOut_ > Now();
}

void InteractionBlocker::Block(InteractionBlockReason reason, float duration) {
    if (reason == InteractionBlockReason::NotBlocked) {
        throw std::invalid_argument(Format("{0} is not a valid reason for blocking.", reason));
    }
    blockReason_ = reason;
    // A block of 0.5 seconds made at 12.0 ends at 12.5; the comparison in Blocked is strict, so it
    // reads false at exactly 12.5.
    blockTimeOut_ = Now() + duration;
    // The log shows the time-out as the framework's time of day, which people read more easily.
    DevLog::Log(engine::LogType::Log, "",
                "[Interaction] Blocking for {0} seconds (block reason: {1}, time out: {2})",
                duration, reason, Core::CurrentTimeUtc().AddSeconds(duration));
    onBlock.Invoke(reason);
}

void InteractionBlocker::Unblock() {
    if (blockReason_ == InteractionBlockReason::NotBlocked) return;
    const InteractionBlockReason former = blockReason_;
    DevLog::Log(engine::LogType::Log, "", "[Interaction] Unblocking interaction (Former block: {0})",
                former);
    // Moving the end time to now makes Blocked read false at once instead of when the old time-out
    // passes.
    blockTimeOut_ = Now();
    blockReason_ = InteractionBlockReason::NotBlocked;
    onUnblock.Invoke(former);
}

void InteractionBlocker::HandleUpdate() {
    if (blockReason_ == InteractionBlockReason::NotBlocked || Blocked()) return;
    const InteractionBlockReason former = blockReason_;
    DevLog::Log(engine::LogType::Log, "[Interaction]",
                " Block timed out, unblocking (Former block: {0})", former);
    // Cleared before the event, so a block started by a listener is not wiped afterwards.
    blockReason_ = InteractionBlockReason::NotBlocked;
    onTimeOut.Invoke(former);
}

}  // namespace Quillmere

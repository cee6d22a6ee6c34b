/*
 * Passes each play to one process-wide handler, provided the switch is on and a handler is
 * installed.
 */
#include "engine/feedback/HapticsFeedback.h"

#include <utility>

namespace engine {

namespace {

// A function-local static is built on first use, so a handler set during another file's static
// initialisation is kept.
HapticsFeedback::Handler& InstalledHandler() {
    static HapticsFeedback::Handler handler;
    return handler;
}

bool& Enabled() {
    static bool enabled = true;
    return enabled;
}

}  // namespace

void HapticsFeedback::SetHandler(Handler handler) {
    InstalledHandler() = std::move(handler);
}

bool HapticsFeedback::enabled() {
    return Enabled();
}

void HapticsFeedback::SetEnabled(bool enabled) {
    Enabled() = enabled;
}

void HapticsFeedback::OnPlay() {
    if (!Enabled()) return;
    if (const Handler& handler = InstalledHandler()) handler(type, currentIntensity());
}

}  // namespace engine

/*
 * Passes each haptic play to one handler shared by the whole process, if one is installed.
 */
#include "engine/feedback/HapticsFeedback.h"

#include <utility>

namespace engine {

namespace {

// Built on first use, so SetHandler works even during static initialization.
HapticsFeedback::Handler& InstalledHandler() {
    static HapticsFeedback::Handler handler;
    return handler;
}

}  // namespace

void HapticsFeedback::SetHandler(Handler handler) {
    InstalledHandler() = std::move(handler);
}

void HapticsFeedback::OnPlay() {
    if (const Handler& handler = InstalledHandler()) handler(type, currentIntensity());
}

}  // namespace engine

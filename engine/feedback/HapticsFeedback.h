#pragma once
// A vibration of the device. Desktop machines have no motor: unless the platform layer installs a
// handler, playing does nothing at all (and logs nothing, so that every hit stays quiet).

#include <functional>

#include "engine/feedback/FeedbackEffect.h"

namespace engine {

enum class HapticType { Selection, Light, Medium, Heavy, Success, Warning, Failure };

class HapticsFeedback : public FeedbackEffect {
public:
    using Handler = std::function<void(HapticType type, float intensity)>;

    HapticType type = HapticType::Light;

    // Process-wide; an empty handler removes it.
    static void SetHandler(Handler handler);
    // The player's switch for vibration, process-wide like the handler: while off, a play
    // reaches no handler. On until switched off.
    static bool enabled();
    static void SetEnabled(bool enabled);

protected:
    void OnPlay() override;
};

}  // namespace engine

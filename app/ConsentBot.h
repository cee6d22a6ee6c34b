#pragma once
// Answers the consent screen for headless and bot runs the way a player would: it taps the
// screen's toggle and, to accept, its accept button, as real pointer input through the UI event
// system. Refusing taps the toggle on and off again and leaves the screen up, so nothing is
// tracked.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace arena {

class ConsentBot : public engine::Behaviour {
public:
    enum class Answer { Accept, Deny };

    Answer answer = Answer::Accept;
    // Taps made so far, for the run's summary.
    int taps = 0;
    bool answered = false;

    void Awake() override;
    void Start() override;

private:
    engine::Routine Respond();
};

}  // namespace arena

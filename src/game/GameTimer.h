#pragma once
// A countdown on the run's game time: it stands still while the run is paused or not started.
// Without a game controller the clock reads 0.

#include "src/game/Timer.h"

namespace Quillmere {

class GameTimer : public Timer {
public:
    using Timer::Timer;

    float CurrentTime() const override;
};

}  // namespace Quillmere

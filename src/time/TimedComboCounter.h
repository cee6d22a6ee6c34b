#pragma once
// Keeps a combo score alive while a countdown runs: every score or time added while running
// extends the combo, and the score falls back to the range minimum once the countdown reaches 0
// (on scaled game time, checked each frame) or StopTimer is called. Every change is raised on the
// event lists so that a HUD only has to listen.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "src/time/FloatSetting.h"
#include "src/time/IntSetting.h"

namespace Quillmere {

class TimedComboCounter : public engine::Behaviour {
public:
    engine::Event<int> onComboCounterChange;
    engine::Event<float> onComboTimeMaxChange;
    engine::Event<float> onComboTimerChange;
    engine::Event<bool> onIsRunning;

    bool isRunning = false;
    // Seconds.
    FloatSetting timeSettings;
    IntSetting comboSettings;

    float ComboTimer() const { return comboTimer; }
    int ComboScore() const { return comboScore; }

    void Initialize(const FloatSetting& time, const IntSetting& combo);

    // While not running this starts the countdown, and the score becomes comboSettings.start:
    // the hit that opens a combo counts as its start, not as start + add. Returns the new score.
    int AddComboScore(int add);
    void StartTimer();
    // `start` is clamped into the time range; the score restarts at comboSettings.start.
    void StartTimer(float start);
    // While not running this starts the countdown at timeSettings.start + add.
    void AddTime(float add);
    void StopTimer();

    void Update() override;

private:
    float comboTimer = 0.0f;
    int comboScore = 0;
};

}  // namespace Quillmere

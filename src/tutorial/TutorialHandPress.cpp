/*
 * Counts scaled time down from pressDelay, raising onPress and starting over whenever it runs out.
 */
#include "src/tutorial/TutorialHandPress.h"

#include "engine/core/Time.h"

void TutorialHandPress::OnEnable() {
    delayCurrent = pressDelay;
}

void TutorialHandPress::Update() {
    delayCurrent -= engine::Time::deltaTime();
    if (delayCurrent > 0) return;
    delayCurrent = pressDelay;
    onPress.Invoke();
}

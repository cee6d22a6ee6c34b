/*
 * Counts releaseInterval down in scaled time and raises onRelease when it runs out; enabling
 * restarts the count.
 */
#include "src/tutorial/TutorialHandRelease.h"

#include "engine/core/Time.h"

void TutorialHandRelease::OnEnable() {
    releaseIntervalTimer = releaseInterval;
}

void TutorialHandRelease::Update() {
    releaseIntervalTimer -= engine::Time::deltaTime();
    if (releaseIntervalTimer > 0) return;
    releaseIntervalTimer = releaseInterval;
    onRelease.Invoke();
}

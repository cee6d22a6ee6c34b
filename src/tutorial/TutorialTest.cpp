/*
 * Ties the hand's Show and Hide to this component's enabled state.
 */
#include "src/tutorial/TutorialTest.h"

#include "src/tutorial/TutorialHand.h"

void TutorialTest::OnEnable() {
    if (testHand) testHand->Show();
}

void TutorialTest::OnDisable() {
    if (testHand) testHand->Hide();
}

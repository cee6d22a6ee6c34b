/*
 * Feeds focus and pause reports to Application while a PauseInBackground object lives, and
 * compares what a Behaviour heard with the expected list. The reports go through static functions,
 * so Application is reset on entry and exit.
 */
#include "app/PauseInBackground.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace {

using engine::Application;

class PauseNotes : public engine::Behaviour {
public:
    std::vector<std::string>* notes = nullptr;
    void OnApplicationPause(bool paused) override { notes->push_back(paused ? "pause" : "resume"); }
};

TEST(PauseInBackground, LosingFocusPausesOnceAndFocusComingBackResumes) {
    std::vector<std::string> notes;
    Application::ResetForTests();
    engine::Runtime rt;
    // The list is declared before the runtime and so outlives it. The pointer has to be set before
    // the first report, because the handler writes through it unchecked.
    engine::GameObject::Create("game").AddComponent<PauseNotes>().notes = &notes;
    {
        arena::PauseInBackground policy;
        Application::NotifyFocus(false);
        EXPECT_TRUE(Application::isPaused());
        Application::NotifyFocus(false);  // a repeated report changes nothing
        Application::NotifyFocus(true);
        EXPECT_FALSE(Application::isPaused());

        // Minimised: the platform reports the pause itself, then the focus goes.
        Application::NotifyPause(true);
        // The pause is already in force, so losing focus must not add a second note: these four
        // reports give one pause and one resume.
        Application::NotifyFocus(false);
        Application::NotifyPause(false);
        Application::NotifyFocus(true);
    }
    Application::NotifyFocus(false);  // without the policy focus alone pauses nothing
    EXPECT_FALSE(Application::isPaused());
    EXPECT_THAT(notes, ::testing::ElementsAre("pause", "resume", "pause", "resume"));
    Application::ResetForTests();
}

}  // namespace

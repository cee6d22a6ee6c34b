#include "src/game/GameController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "src/game/EffectController.h"
#include "src/game/GameplayController.h"
#include "src/game/UIController.h"
#include "src/ui/UI_WorldSpace.h"
#include "src/game/SplashScreenFade.h"

namespace Quillmere {
namespace {

using Journal = std::vector<std::string>;

// Each member of the tree notes when the controller initialises it.
template <typename Base>
class Noting : public Base {
public:
    // Must be set before the run begins, since OnInitialize writes through it without a check.
    Journal* journal = nullptr;
    std::string label;
    void OnInitialize() override {
        // The suffix would show up in the journal if a member were initialised before it had its
        // controller. The `this->` is needed because the base depends on the template parameter.
        journal->push_back(label + (this->Controller() ? "" : " without controller"));
    }
};

TEST(GameController, ARunInitialisesTheTreeInItsOrderThenStartsAndFadesTheSplash) {
    Journal journal;
    engine::Runtime rt;
    engine::GameObject::Create("splash").AddComponent<SplashScreenFade>();
    auto& gc = engine::GameObject::Create("controller").AddComponent<GameController>();
    // Returns the same component with its concrete type, so that its address can go into
    // differently typed controller fields.
    const auto member = [&](auto& component, const char* label) -> auto& {
        component.journal = &journal;
        component.label = label;
        return component;
    };
    gc.uiController = &member(engine::GameObject::Create("ui").AddComponent<Noting<UIController>>(), "ui");
    gc.gameplay = &member(engine::GameObject::Create("gameplay").AddComponent<Noting<GameplayController>>(), "gameplay");
    gc.worldSpace = &member(engine::GameObject::Create("world").AddComponent<Noting<UI_WorldSpace>>(), "worldSpace");
    gc.effects = &member(engine::GameObject::Create("effects").AddComponent<Noting<EffectController>>(), "effects");
    // The listeners take their turn after the UI and before gameplay, in the order they were
    // added.
    gc.AddRestartListener(&member(engine::GameObject::Create("a").AddComponent<Noting<GameplayController>>(), "plugin a"));
    gc.AddRestartListener(&member(engine::GameObject::Create("b").AddComponent<Noting<EffectController>>(), "plugin b"));
    gc.onGameInit.AddListener([&] { journal.push_back("onGameInit"); });
    gc.onGameInitEnd.AddListener([&] {
        journal.push_back(std::string("onGameInitEnd, started ") + (gc.IsStarted() ? "yes" : "no"));
    });

    rt.Step();  // Start: no Core runs, so the run waits for one
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(gc.IsNotRunning());
    EXPECT_EQ(BaseGameController::gameController, &gc);

    // The restart does its work within the call: the journal is complete with no frame stepped in
    // between. By the time onGameInitEnd fires, the game already counts as started.
    gc.Restart(false);
    EXPECT_THAT(journal, ::testing::ElementsAre("onGameInit", "ui", "plugin a", "plugin b", "gameplay",
                                                "worldSpace", "effects", "onGameInitEnd, started yes"));
    EXPECT_TRUE(gc.IsRunning());
    const float before = gc.GameTime();
    // Slightly over one second, long enough for the splash to finish its fade and be destroyed.
    // The tolerance on the game time allows for about one frame.
    rt.StepSeconds(1.1);
    EXPECT_NEAR(gc.GameTime() - before, 1.1f, 0.02f);
    EXPECT_FALSE(SplashScreenFade::HasInstance()) << "the run's start faded the splash out";
}

}  // namespace
}  // namespace Quillmere

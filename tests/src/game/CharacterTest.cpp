/*
 * Checks that animation events reach a Character's own callbacks. A clip with three timed events
 * is put into an animator controller and played by an Animator on the same object as the
 * Character, and each callback writes a word to a journal.
 */
#include "src/game/Character.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace Quillmere {
namespace {

using ::testing::ElementsAre;

TEST(Character, RelaysTheEventsOfTheModelsClips) {
    // Declared before the runtime and so destroyed after it, since the callbacks hold a reference
    // to it.
    std::vector<std::string> journal;
    engine::Runtime rt{engine::RuntimeOptions{engine::ClockMode::Simulated, 0.125}};
    auto swing = std::make_shared<engine::AnimationClip>("Swing", 1.0f);
    swing->AddEvent({0.3f, "OnStepLeft"});
    swing->AddEvent({0.55f, "OnAutoAttackAnimation"});
    swing->AddEvent({0.8f, "OnStepRight"});
    auto controller = std::make_shared<engine::AnimatorController>("Warrior");
    controller->AddState("Swing", swing);

    engine::GameObject& model = engine::GameObject::Create("Model");
    Character& character = model.AddComponent<Character>();
    character.onAutoAttackAnimation += [&] { journal.push_back("blow"); };
    character.onStepLeft += [&] { journal.push_back("left"); };
    character.onStepRight += [&] { journal.push_back("right"); };
    model.AddComponent<engine::Animator>().SetRuntimeAnimatorController(controller);

    // Four steps of 0.125 s reach 0.5 s at most: past the event at 0.3, short of the one at 0.55.
    rt.Steps(4);
    EXPECT_THAT(journal, ElementsAre("left"));
    // Twelve steps pass the clip's one-second end, and no event is heard twice.
    rt.Steps(8);
    EXPECT_THAT(journal, ElementsAre("left", "blow", "right"));
}

}  // namespace
}  // namespace Quillmere

#pragma once
// The tutorial's training enemy: a straw dummy on a post with a crossbar for arms and a target on
// its chest, as tall as the warrior, in the enemies' cool colours so that it reads as something
// to fight. It never strikes; once the warrior may fight on its own it shuffles up to it.

namespace engine {
class GameObject;
}

namespace content {

inline constexpr const char* kTrainingDummyPrefab = "TrainingDummy";

void BuildTrainingDummy(engine::GameObject& root);

}  // namespace content

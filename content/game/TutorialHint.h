#pragma once
// The first run's tutorial in the game scene: the tutorial itself with the places of its training
// dummies, and its hint, an overlay of hands and a caption that its animator plays.
//
// The hint's animator has the tutorial's four triggers: "Phase1" shows a hand swiping from the
// warrior in the taught dodge direction, "Phase2" one swiping from the warrior at the training
// dummy ahead, "Phase3" a hand lifted off the screen beside the fight (the warrior fights alone), "Hide" takes them
// away. Its states carry the same names, and "Hidden" for the last; a caption under the hands
// says what to do. Everything hangs under the tutorial's object, so it survives the scene loads
// the tutorial survives.
//
// The layout teaches a dodge down the screen, away from the dummies, then a dash up at the dummy
// straight ahead: from where the dodge lands it is within the dash's aiming reach, and no pillar
// stands in the way. The two dummies beside it come to the warrior in the fight phase, so the
// fight ends wherever the warrior stands.

#include <vector>

#include "engine/math/Vector3.h"

class Tutorial;

namespace content {

inline constexpr const char* kHintDodgeCaption = "Swipe down to dodge";
inline constexpr const char* kHintDashCaption = "Swipe up at the dummy to dash";
inline constexpr const char* kHintFightCaption = "Hands off: your warrior fights alone";

struct TutorialLayout {
    engine::Vector3 dodge{0, 0, -1};
    engine::Vector3 dash{0, 0, 1};
    // The first stands straight ahead of the warrior's start, the dash's target.
    std::vector<engine::Vector3> trainingPosts{{0, 0, 2.6f}, {-2.2f, 0, 3.8f}, {2.2f, 0, 3.8f}};
};

Tutorial& BuildTutorial(const TutorialLayout& layout = {});

}  // namespace content

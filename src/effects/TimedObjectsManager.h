#pragma once
// A small pool of randomly animated objects: each NewTimedObject takes the next one in turn,
// restarts it at spawnPos and lets it run; an object hides itself here when it is done.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Quillmere {

class AnimateRandomly;

class TimedObjectsManager : public engine::Behaviour {
public:
    std::vector<engine::Ref<AnimateRandomly>> animatedObjects;
    // This object's own transform when unset.
    engine::Ref<engine::Transform> spawnPos;

    void OnEnable() override;
    void NewTimedObject();
    void Done(AnimateRandomly& completedAnim);

    int LastActive() const { return lastActive_; }

private:
    int lastActive_ = 0;
};

}  // namespace Quillmere

#pragma once
// Marks an object whose colliders' area agents must not enter: the ground under them and their
// tops are cut out of the navmesh (and the agents keep their radius from the cut). The cut is made
// when the navmesh is built. Enabling or disabling an obstacle while a navmesh exists cuts again,
// before the next crowd step, only the tiles of the navmesh under it (a few milliseconds at most,
// never a whole build); agents standing there are put on the new ground, and paths through those
// tiles are planned anew. Moving an obstacle takes effect when an obstacle is next switched, or at
// the next build.

#include "engine/core/Behaviour.h"

namespace engine {

class NavMeshObstacle : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine

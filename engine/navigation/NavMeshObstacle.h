#pragma once
// Marks an object whose colliders' area agents must not enter: the ground under them and their
// tops are cut out of the navmesh (and the agents keep their radius from the cut). The cut is made
// when the navmesh is built; enabling or disabling an obstacle while a navmesh exists rebuilds it
// before the next crowd step. Moving an obstacle takes effect at the next build.

#include "engine/core/Behaviour.h"

namespace engine {

class NavMeshObstacle : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine

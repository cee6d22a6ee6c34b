/*
 * Tells the navigation world that obstacles changed; enabling creates the world if needed,
 * disabling uses only an existing one.
 */
#include "engine/navigation/NavMeshObstacle.h"

#include "engine/core/Runtime.h"
#include "engine/navigation/internal/DetourWorld.h"

namespace engine {

void NavMeshObstacle::OnEnable() {
    Runtime::Current().GetOrAddSystem<DetourWorld>().ObstaclesChanged();
}

void NavMeshObstacle::OnDisable() {
    if (DetourWorld* world = Runtime::Current().GetSystem<DetourWorld>()) world->ObstaclesChanged();
}

}  // namespace engine

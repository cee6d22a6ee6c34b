/*
 * Forwards the static navmesh calls to the DetourWorld system of the current Runtime, which holds
 * the settings and answers the queries. Building, settings and queries go through World(), which
 * adds the system if it is absent. isBuilt only looks it up.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/core/Runtime.h"
#include "engine/navigation/internal/DetourWorld.h"

namespace engine {

namespace {

DetourWorld& World() {
    return Runtime::Current().GetOrAddSystem<DetourWorld>();
}

}  // namespace

NavMeshBuildResult NavMesh::Build() {
    return World().Build();
}

// False when there is no current Runtime or it has no DetourWorld yet; asking does not add one.
bool NavMesh::isBuilt() {
    Runtime* rt = Runtime::TryCurrent();
    const DetourWorld* world = rt ? rt->GetSystem<DetourWorld>() : nullptr;
    return world && world->isBuilt();
}

const NavMeshBuildSettings& NavMesh::buildSettings() {
    return World().settings();
}

void NavMesh::SetBuildSettings(const NavMeshBuildSettings& settings) {
    World().SetSettings(settings);
}

bool NavMesh::SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance,
                             int areaMask) {
    return World().SamplePosition(sourcePosition, hit, maxDistance, areaMask);
}

bool NavMesh::CalculatePath(const Vector3& sourcePosition, const Vector3& targetPosition,
                            int areaMask, NavMeshPath& path) {
    return World().CalculatePath(sourcePosition, targetPosition, areaMask, path);
}

}  // namespace engine

/*
 * Lets one scene object boot Core and drive it: Awake decides whether this component takes that
 * role, and the signal methods do nothing unless it did.
 */
#include "src/core/CoreBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "src/core/Core.h"
#include "src/util/DevLog.h"

namespace Quillmere {

bool CoreBehaviour::ShouldCoreInitialize() const {
    const Core* running = Core::Instance();
    return !running || running->State() == InitializationState::NotInitialized ||
           running->State() == InitializationState::ShutDown;
}

void CoreBehaviour::Awake() {
    if (!core) {
        DevLog::LogError(Core::CATEGORY, "No Core scriptable object has been set!");
        return;
    }
    if (!ShouldCoreInitialize()) {
        // A further copy, as when the first scene loads again, removes itself with forwarding_
        // still false, so Core does not get its signals twice.
        DestroyImmediate(&gameObject());
        return;
    }
    transform().SetParent(nullptr);
    DontDestroyOnLoad(gameObject());
    forwarding_ = true;
    core->Initialize();
}

void CoreBehaviour::Update() {
    if (forwarding_) core->OnUpdate();
}

void CoreBehaviour::OnApplicationPause(bool paused) {
    if (forwarding_) core->OnPause(paused);
}

void CoreBehaviour::OnApplicationQuit() {
    if (forwarding_) core->OnQuit();
}

}  // namespace Quillmere

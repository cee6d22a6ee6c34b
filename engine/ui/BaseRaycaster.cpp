#include "engine/ui/BaseRaycaster.h"

#include "engine/core/Runtime.h"
#include "engine/ui/internal/RaycasterManager.h"

namespace engine {

void BaseRaycaster::OnEnable() {
    RaycasterManager::Get().AddRaycaster(this);
}

void BaseRaycaster::OnDisable() {
    // A runtime being torn down may already have dropped its systems.
    if (Runtime* rt = Runtime::TryCurrent()) {
        if (auto* manager = rt->GetSystem<RaycasterManager>()) manager->RemoveRaycaster(this);
    }
}

}  // namespace engine

#pragma once
// The boot component of the first scene: it keeps its object across scene loads, starts Core and
// forwards the frame, pause and quit signals to it.

#include "engine/core/Behaviour.h"

namespace Quillmere {

class Core;

class CoreBehaviour : public engine::Behaviour {
public:
    Core* core = nullptr;

    // No Core runs, or the one that ran has shut down.
    bool ShouldCoreInitialize() const;

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    bool forwarding_ = false;
};

}  // namespace Quillmere

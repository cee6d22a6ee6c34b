#pragma once
// The root of the game's components: where it stands, the two stores, whether the run is going,
// and the hook its parent calls when the game controller initialises the tree.

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace Quillmere {

class AbstractGameController;
class BaseSaveController;

class AbstractGameBehaviour : public engine::Behaviour {
public:
    virtual engine::Vector3 Position() const;
    virtual void SetPosition(const engine::Vector3& position);
    virtual BaseSaveController* Preferences() const = 0;
    virtual BaseSaveController* SaveGame() const = 0;
    virtual bool IsNotRunning() const = 0;
    virtual bool IsRunning() const { return !IsNotRunning(); }
    virtual void OnInitialize() = 0;

protected:
    AbstractGameController* abstractGC = nullptr;
};

}  // namespace Quillmere

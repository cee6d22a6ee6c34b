#pragma once
// The root of the game controllers: the single access point `instance`, the two stores every
// gameplay component reads, and the per-frame entry points the engine drives.

#include "engine/core/Behaviour.h"
#include "src/time/TimeFormatter.h"

namespace Quillmere {

class BaseSaveController;

class AbstractGameController : public engine::Behaviour {
public:
    AbstractGameController();
    ~AbstractGameController() override;

    // Read as AbstractGC: the controller created last.
    static AbstractGameController* instance;

    BaseSaveController* preferences = nullptr;
    BaseSaveController* saveGame = nullptr;

    virtual const TimeFormatter& TimeFormat() const { return timeFormat_; }
    virtual float GameTime() const = 0;
    virtual void SetGameTime(float value) = 0;
    virtual void HandleStart() = 0;
    virtual void HandleUpdate() = 0;

    void Awake() override;
    void Start() override { HandleStart(); }
    void Update() override { HandleUpdate(); }

private:
    TimeFormatter timeFormat_;
};

}  // namespace Quillmere

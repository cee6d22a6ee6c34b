#pragma once

namespace Quillmere {

// A long-lived object that Core creates at boot and keeps until the application quits.
class IQuillService {
public:
    virtual ~IQuillService() = default;
    virtual void Initialize() = 0;
    virtual void Disable() = 0;
    virtual bool IsInitialized() const = 0;
};

// A service that wants a step every frame.
class IUpdatable {
public:
    virtual ~IUpdatable() = default;
    virtual void Update() = 0;
};

// A service that reloads its state when Core restarts.
class IRestartable {
public:
    virtual ~IRestartable() = default;
    virtual void Restart() = 0;
};

class ISaveDataHandler;

// A persisted state record; it is told the handler that owns it so that it can mark its owner's
// data as changed.
class IQuillSaveData {
public:
    virtual ~IQuillSaveData() = default;
    virtual void Initialize(ISaveDataHandler* handler) = 0;
};

}  // namespace Quillmere

#pragma once
// A game component that keeps one state record in the game's store, under its own key: loaded
// when the game controller initialises it, written by the controller's save when changed.

#include <optional>
#include <string>

#include "src/game/GameBehaviour.h"
#include "src/persistence/BaseSaveController.h"
#include "src/util/Record.h"

namespace Quillmere {

class PersistedGameBehaviour : public GameBehaviour {
public:
    bool stateDirty = false;

    virtual std::string PersistedFieldName() const = 0;
    virtual void TestSaveLoad() = 0;
    virtual bool IsDirty() const { return stateDirty; }
    virtual void SetIsDirty(bool dirty) { stateDirty = dirty; }
    virtual void SetDirty() { stateDirty = true; }
    virtual void SaveData() = 0;
    virtual bool LoadData() = 0;
    virtual void InitializeData() = 0;
    // Save logs are a debugging aid of other builds; this one keeps none.
    virtual void DebugAppendSaveLog() {}

    void OnInitialize() override { LoadData(); }
};

template <Record T>
class PersistedGameBehaviourOf : public PersistedGameBehaviour {
public:
    const T& State() const { return state; }
    void SetState(T value) {
        state = std::move(value);
        SetDirty();
    }

    // The record stored under PersistedFieldName(), or fresh data (marked dirty) when there is
    // none or it cannot be read. Without a store every load starts fresh.
    bool LoadData() override {
        stateDirty = false;
        std::optional<T> loaded;
        if (BaseSaveController* store = SaveGame()) loaded = store->GetObject<T>(PersistedFieldName(), std::nullopt);
        if (loaded) {
            state = std::move(*loaded);
            return true;
        }
        InitializeData();
        return false;
    }
    void InitializeData() override {
        state = T();
        SetDirty();
    }
    void SaveData() override {
        if (!IsDirty()) return;
        BaseSaveController* store = SaveGame();
        if (!store) return;
        store->SetObject(PersistedFieldName(), state);
        stateDirty = false;
    }

protected:
    T state;
};

}  // namespace Quillmere

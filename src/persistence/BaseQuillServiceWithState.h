#pragma once
// BaseQuillService<TState, TSettings>: a service with settings and a persisted state record, kept
// as save data under its service key. It registers with Core's save-game manager when it
// initialises, so its state is loaded once the store is open.

#include <algorithm>
#include <optional>
#include <string>

#include "src/core/BaseQuillService.h"
#include "src/core/Core.h"
#include "src/persistence/ISaveDataHandler.h"
#include "src/persistence/SaveDataWrapper.h"
#include "src/persistence/SerializationUtility.h"
#include "src/util/DevLog.h"

namespace Quillmere {

// TState is a record that implements IQuillSaveData. The state is stored as the base64 of its
// XML, uncompressed and unencrypted (the store protects the whole), under the service key.
template <typename TState, typename TSettings>
class BaseQuillService<TState, TSettings> : public BaseQuillService<TSettings>,
                                            public ISaveDataHandler {
public:
    virtual int ServiceSaveVersion() const { return 1; }

    // A fresh record, dirty so that the next save writes it.
    void CreateNewSaveData() override {
        state.emplace();
        state->Initialize(this);
        isDirtySaveData = true;
    }

    // Absent while clean: nothing is written for this service then.
    std::optional<std::string> GetSaveData() override {
        if (!isDirtySaveData || !state) return std::nullopt;
        return SerializationUtility::SerializeToBase64(*state, false, nullptr);
    }

    void LoadSaveDataWrapper(const std::optional<SaveDataWrapper>& loaded) override {
        if (!loaded || IsBlank(loaded->data)) {
            CreateNewSaveData();
            return;
        }
        // A newer version is read like the current one.
        const bool upgraded = loaded->version < SaveDataVersion();
        if (upgraded) {
            state = HandleUpgrade(*loaded);
        } else {
            state = SerializationUtility::DeserializeFromBase64<TState>(*loaded->data, std::nullopt,
                                                                        false, nullptr);
        }
        isDirtySaveData = upgraded;
        if (state) {
            state->Initialize(this);
        } else {
            DevLog::LogError(this->ServiceKey(), "Unable to deserialize save data!");
        }
    }

    // Turns an envelope of an older version into a current record; none by default, which
    // leaves the service without state.
    virtual std::optional<TState> HandleUpgrade(const SaveDataWrapper& loaded) {
        static_cast<void>(loaded);
        return std::nullopt;
    }

    void ReloadSaveDataWrapper(const std::optional<SaveDataWrapper>& loaded) override {
        LoadSaveDataWrapper(loaded);
    }

    ISaveDataHandler& SaveDataHandler() { return *this; }

    // Only with a state record: a service whose save data could not be read is not initialised.
    bool IsInitialized() const override { return this->isInitialized && state.has_value(); }

    // With Core's save-game manager the service's data is loaded once the store is open.
    void Initialize() override {
        if (Core* core = Core::Instance(); core && core->save) {
            core->save->RegisterSaveGameHandler(*this);
        }
        this->isInitialized = true;
    }

    // Drops the state until the save data is loaded again.
    void Disable() override { state.reset(); }

    std::string SaveDataKey() const override { return this->ServiceKey(); }
    int SaveDataVersion() const override { return ServiceSaveVersion(); }
    bool IsDirtySaveData() const override { return isDirtySaveData; }
    void SetIsDirtySaveData(bool dirty) override { isDirtySaveData = dirty; }

protected:
    std::optional<TState> state;
    bool isDirtySaveData = false;

private:
    static bool IsBlank(const std::optional<std::string>& text) {
        return !text || std::all_of(text->begin(), text->end(),
                                    [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
    }
};

}  // namespace Quillmere

#pragma once
// The framework's standard forms of a service that is a configuration object itself:
//   BaseQuillService<>                  its own creator; starts every process uninitialised
//   BaseQuillService<TSettings>         with settings
//   BaseQuillService<TState, TSettings> with a persisted state record, kept as save data under
//                                       its service key

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "src/core/Core.h"
#include "src/core/DevLog.h"
#include "src/core/IQuillService.h"
#include "src/core/ServiceCreator.h"
#include "src/persistence/ISaveDataHandler.h"
#include "src/persistence/SaveDataWrapper.h"
#include "src/persistence/SerializationUtility.h"

namespace Quillmere {

template <typename... T>
class BaseQuillService;

template <>
class BaseQuillService<> : public ServiceCreator, public IQuillService {
public:
    // The service's name: its save-data key and its log channel.
    virtual std::string ServiceKey() const = 0;

    // The engine enables a configuration object when it loads it.
    virtual void OnEnable() { isInitialized = false; }

    bool IsInitialized() const override { return isInitialized; }
    virtual void SetIsInitialized(bool value) { isInitialized = value; }
    void Initialize() override { isInitialized = true; }
    void Disable() override { isInitialized = false; }

    // The object is its own service; whoever owns the object keeps it alive.
    std::shared_ptr<IQuillService> CreateService() override {
        return std::shared_ptr<IQuillService>(std::shared_ptr<void>(), this);
    }

protected:
    bool isInitialized = false;
};

template <typename TSettings>
class BaseQuillService<TSettings> : public BaseQuillService<> {
public:
    virtual const TSettings& Settings() const { return settings; }
    virtual void SetSettings(TSettings value) { settings = std::move(value); }
    void OverrideSettings(TSettings value) { SetSettings(std::move(value)); }

protected:
    TSettings settings{};
};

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

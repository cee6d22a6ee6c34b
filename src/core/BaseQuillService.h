#pragma once
// The framework's standard forms of a service that is a configuration object itself:
//   BaseQuillService<>                  its own creator; starts every process uninitialised
//   BaseQuillService<TSettings>         with settings
// The form with a persisted state record, BaseQuillService<TState, TSettings>, belongs to the
// persistence code (src/persistence/BaseQuillServiceWithState.h).

#include <memory>
#include <optional>
#include <string>

#include "src/core/Core.h"
#include "src/core/IQuillService.h"
#include "src/core/ServiceCreator.h"
#include "src/util/DevLog.h"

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

}  // namespace Quillmere

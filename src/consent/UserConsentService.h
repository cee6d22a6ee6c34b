#pragma once
// Whether the player has accepted data processing under the GDPR and confirmed the age
// restriction. Both statuses live in the save data under "UserConsent"; listeners hear every
// change of either (never a load). Analytics and the social network act on the GDPR status.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/core/IQuillService.h"
#include "src/persistence/AlwaysDirtySaveDataHandler.h"

namespace Quillmere {

class ISaveGameManager;
struct UserConsentData;
struct UserConsentSettings;

class UserConsentService : public IQuillService, public AlwaysDirtySaveDataHandler {
public:
    static constexpr const char* LOG_CATEGORY = "UserConsent";
    static constexpr const char* SAVE_KEY = "UserConsent";
    static constexpr int SAVE_VERSION = 1;

    enum class ConsentTypes : std::int32_t { GDPR = 0, AgeRestricted = 1 };
    enum class ConsentStatus : std::int32_t { Undefined = -1, Denied = 0, Accepted = 1 };

    using ConsentChangedHandler = std::function<void(ConsentTypes)>;

    // A missing settings asset is logged and left unset; the consent texts are then empty.
    explicit UserConsentService(std::shared_ptr<UserConsentSettings> settings);
    ~UserConsentService() override;
    UserConsentService(const UserConsentService&) = delete;
    UserConsentService& operator=(const UserConsentService&) = delete;

    // Subscription replaces the handler list by compare-and-swap, so it never blocks; handlers
    // run in the order they subscribed. The id removes the handler again; a handler removed
    // while the notification runs is skipped if its turn has not come yet.
    std::uint64_t AddConsentChangedListener(ConsentChangedHandler handler);
    void RemoveConsentChangedListener(std::uint64_t id);

    ConsentStatus GdprAccepted() const;
    ConsentStatus AgeRestrictedAccepted() const;

    // A type outside the enumeration throws std::out_of_range naming "consentType" and the
    // value; nothing is stored or raised then.
    ConsentStatus GetConsentStatus(ConsentTypes consentType);
    void SetConsentStatus(ConsentTypes consentType, bool accepted);
    std::string GetConsentText(ConsentTypes consentType);
    // The consents still Undefined: GDPR first, then AgeRestricted.
    std::vector<ConsentTypes> GetNecessaryConsent() const { return unsetConsents; }

    const std::shared_ptr<UserConsentSettings>& settings() const { return settings_; }

    // A fresh record and registration with Core's save-game manager (when there is one).
    void Initialize() override;
    void Disable() override;
    bool IsInitialized() const override { return isInitialized; }

    std::string SaveDataKey() const override { return SAVE_KEY; }
    int SaveDataVersion() const override { return SAVE_VERSION; }
    // Consent is always written (the base): it is two numbers, and a lost change would mean
    // tracking a player who withdrew it.
    void CreateNewSaveData() override;
    // The record as JSON: {"GdprAccepted": n, "AgeRestrictedAccepted": n}, n one of -1, 0, 1.
    std::optional<std::string> GetSaveData() override;
    // Any stored version is read as the current one (there has only ever been one). A record
    // that cannot be read, or holds a status outside the enumeration, is logged as an error and
    // replaced by a new one: the player is asked again rather than garbage taken for consent.
    void LoadSaveDataWrapper(const std::optional<SaveDataWrapper>& loaded) override;
    // Without an envelope, a new record.
    void ReloadSaveDataWrapper(const std::optional<SaveDataWrapper>& loaded) override;

private:
    struct Listener {
        std::uint64_t id;
        ConsentChangedHandler handler;
        std::shared_ptr<std::atomic<bool>> alive;
    };
    using ListenerList = std::vector<Listener>;

    void RaiseConsentChanged(ConsentTypes consentType) const;
    void UpdateUnsetConsents();
    void ReadRecord(const std::optional<SaveDataWrapper>& loaded);

    std::atomic<std::shared_ptr<const ListenerList>> consentChanged_;
    std::atomic<std::uint64_t> nextListenerId_{0};
    std::unique_ptr<UserConsentData> userConsentData;
    std::vector<ConsentTypes> unsetConsents;
    std::shared_ptr<UserConsentSettings> settings_;
    bool isInitialized = false;
    ISaveGameManager* registeredWith_ = nullptr;
};

// "GDPR", "AgeRestricted"; "Undefined", "Denied", "Accepted". A value outside the enumeration
// gives its number.
std::string FormatEnumName(UserConsentService::ConsentTypes consentType);
std::string FormatEnumName(UserConsentService::ConsentStatus status);

}  // namespace Quillmere

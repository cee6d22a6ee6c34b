/*
 * Keeps the player's two consent statuses, exchanges them with the save-game manager as JSON and
 * tells listeners when a status is set to a new value. Initialising, setting, creating, loading
 * and reloading all end by rebuilding the list of unanswered consents, so that list follows the
 * record; before Initialize it is empty. Listeners sit in an immutable list that is replaced as a
 * whole, so it can change while a notification runs. The record itself has no lock.
 */
#include "src/consent/UserConsentService.h"

#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "src/consent/UserConsentData.h"
#include "src/consent/UserConsentSettings.h"
#include "src/core/Core.h"
#include "src/util/DevLog.h"
#include "src/persistence/RecordJson.h"

namespace Quillmere {
namespace {

// An enum with a fixed underlying type can hold any int32 after a cast, so membership is tested
// value by value.
bool IsConsentType(UserConsentService::ConsentTypes consentType) {
    using T = UserConsentService::ConsentTypes;
    return consentType == T::GDPR || consentType == T::AgeRestricted;
}

bool IsConsentStatus(UserConsentService::ConsentStatus status) {
    using S = UserConsentService::ConsentStatus;
    return status == S::Undefined || status == S::Denied || status == S::Accepted;
}

// Runs first in the methods that take a type from the caller: their two-way choice would treat an
// unknown value as AgeRestricted.
void RequireConsentType(UserConsentService::ConsentTypes consentType) {
    if (IsConsentType(consentType)) return;
    throw std::out_of_range(
        "Specified argument was out of the range of valid values.\n"
        "Parameter name: consentType\nActual value was " +
        std::to_string(static_cast<std::int32_t>(consentType)) + ".");
}

}  // namespace

std::string FormatEnumName(UserConsentService::ConsentTypes consentType) {
    switch (consentType) {
        case UserConsentService::ConsentTypes::GDPR:
            return "GDPR";
        case UserConsentService::ConsentTypes::AgeRestricted:
            return "AgeRestricted";
    }
    return std::to_string(static_cast<std::int32_t>(consentType));
}

std::string FormatEnumName(UserConsentService::ConsentStatus status) {
    switch (status) {
        case UserConsentService::ConsentStatus::Undefined:
            return "Undefined";
        case UserConsentService::ConsentStatus::Denied:
            return "Denied";
        case UserConsentService::ConsentStatus::Accepted:
            return "Accepted";
    }
    return std::to_string(static_cast<std::int32_t>(status));
}

UserConsentService::UserConsentService(std::shared_ptr<UserConsentSettings> settings)
    : consentChanged_(std::make_shared<const ListenerList>()),
      userConsentData(std::make_unique<UserConsentData>()) {
    if (!settings) {
        DevLog::LogError(LOG_CATEGORY, "Settings are null!");
        return;
    }
    settings_ = std::move(settings);
}

UserConsentService::~UserConsentService() {
    // Core and its save manager may already be gone at exit; a manager Core still holds must not
    // keep a pointer to this handler.
    const Core* core = Core::Instance();
    // Only pointers are compared until Core is known to hold the same manager; registeredWith_ is
    // not followed before that.
    if (registeredWith_ && core && core->save == registeredWith_)
        registeredWith_->UnregisterSaveGameHandler(*this);
}

std::uint64_t UserConsentService::AddConsentChangedListener(ConsentChangedHandler handler) {
    // The counter starts at 0 and is raised first, so the first id is 1.
    const std::uint64_t id = ++nextListenerId_;
    Listener listener{id, std::move(handler), std::make_shared<std::atomic<bool>>(true)};
    std::shared_ptr<const ListenerList> current = consentChanged_.load();
    std::shared_ptr<const ListenerList> next;
    do {
        // A published list may be in use by a running notification, so a copy is changed instead.
        // When the exchange fails, `current` receives the list now in place and the next round
        // copies that one, so another thread's change is not lost.
        auto list = std::make_shared<ListenerList>(*current);
        list->push_back(listener);
        next = std::move(list);
    } while (!consentChanged_.compare_exchange_weak(current, next));
    return id;
}

void UserConsentService::RemoveConsentChangedListener(std::uint64_t id) {
    std::shared_ptr<const ListenerList> current = consentChanged_.load();
    std::shared_ptr<const ListenerList> next;
    std::shared_ptr<std::atomic<bool>> removed;
    do {
        auto list = std::make_shared<ListenerList>(*current);
        // Forgotten on each round, because another thread may have removed the same listener since
        // the last one.
        removed.reset();
        for (auto it = list->begin(); it != list->end(); ++it) {
            if (it->id != id) continue;
            removed = it->alive;
            list->erase(it);
            break;
        }
        // An unknown or already removed id changes nothing.
        if (!removed) return;
        next = std::move(list);
    } while (!consentChanged_.compare_exchange_weak(current, next));
    // The flag is shared with the copies in older lists, so a notification still walking one skips
    // this handler. A call already under way on another thread is not waited for, so what the
    // handler captured must outlive it.
    removed->store(false);
}

void UserConsentService::RaiseConsentChanged(ConsentTypes consentType) const {
    // Holding the snapshot keeps its handlers alive during the loop; a listener added meanwhile is
    // first called by the next notification.
    const std::shared_ptr<const ListenerList> snapshot = consentChanged_.load();
    for (const Listener& listener : *snapshot) {
        if (listener.alive->load()) listener.handler(consentType);
    }
}

UserConsentService::ConsentStatus UserConsentService::GdprAccepted() const {
    return userConsentData->GdprAccepted;
}

UserConsentService::ConsentStatus UserConsentService::AgeRestrictedAccepted() const {
    return userConsentData->AgeRestrictedAccepted;
}

UserConsentService::ConsentStatus UserConsentService::GetConsentStatus(ConsentTypes consentType) {
    RequireConsentType(consentType);
    return consentType == ConsentTypes::GDPR ? userConsentData->GdprAccepted
                                             : userConsentData->AgeRestrictedAccepted;
}

void UserConsentService::SetConsentStatus(ConsentTypes consentType, bool accepted) {
    RequireConsentType(consentType);
    ConsentStatus& field = consentType == ConsentTypes::GDPR
                               ? userConsentData->GdprAccepted
                               : userConsentData->AgeRestrictedAccepted;
    const ConsentStatus before = field;
    field = accepted ? ConsentStatus::Accepted : ConsentStatus::Denied;
    // Done before the listeners run, so a handler that asks for the necessary consents gets the
    // new list.
    UpdateUnsetConsents();
    // Undefined to Denied counts as a change and is raised; Denied to Denied is not.
    if (field != before) RaiseConsentChanged(consentType);
}

std::string UserConsentService::GetConsentText(ConsentTypes consentType) {
    RequireConsentType(consentType);
    if (!settings_) return {};
    return consentType == ConsentTypes::GDPR ? settings_->GdprText : settings_->AgeRestrictedText;
}

void UserConsentService::Initialize() {
    *userConsentData = UserConsentData{};
    if (Core* core = Core::Instance(); core && core->save) {
        // The record is reset before registering and the unset list rebuilt after, so the list is
        // right even if registering loads stored data at once.
        core->save->RegisterSaveGameHandler(*this);
        registeredWith_ = core->save;
    }
    UpdateUnsetConsents();
    isInitialized = true;
}

// Clears only the flag: the record, the listeners and the registration with the save manager stay.
void UserConsentService::Disable() {
    isInitialized = false;
}

// Denied is an answer, so only Undefined is listed. GDPR Denied with AgeRestricted Undefined
// leaves just AgeRestricted.
void UserConsentService::UpdateUnsetConsents() {
    unsetConsents.clear();
    if (userConsentData->GdprAccepted == ConsentStatus::Undefined)
        unsetConsents.push_back(ConsentTypes::GDPR);
    if (userConsentData->AgeRestrictedAccepted == ConsentStatus::Undefined)
        unsetConsents.push_back(ConsentTypes::AgeRestricted);
}

void UserConsentService::CreateNewSaveData() {
    *userConsentData = UserConsentData{};
    // Listeners are not told about the reset; only SetConsentStatus raises the event.
    UpdateUnsetConsents();
}

std::optional<std::string> UserConsentService::GetSaveData() {
    const std::string json = RecordToOrderedJson(*userConsentData);
    UpdateUnsetConsents();
    return json;
}

void UserConsentService::LoadSaveDataWrapper(const std::optional<SaveDataWrapper>& loaded) {
    // A missing envelope is passed on as an empty text for the reader to judge, whereas
    // ReloadSaveDataWrapper then takes a new record directly.
    ReadRecord(loaded);
    UpdateUnsetConsents();
}

void UserConsentService::ReloadSaveDataWrapper(const std::optional<SaveDataWrapper>& loaded) {
    if (loaded) {
        ReadRecord(loaded);
    } else {
        *userConsentData = UserConsentData{};
    }
    UpdateUnsetConsents();
}

void UserConsentService::ReadRecord(const std::optional<SaveDataWrapper>& loaded) {
    const std::string text = loaded && loaded->data ? *loaded->data : std::string();
    try {
        const auto record = RecordFromJson<UserConsentData>(text);
        // Both statuses are checked on a local copy before the member is touched, so a half-valid
        // record is never kept: 1 with 5 throws into the handler below, and both become Undefined.
        if (!IsConsentStatus(record.GdprAccepted) || !IsConsentStatus(record.AgeRestrictedAccepted))
            throw std::invalid_argument("a consent status outside -1, 0, 1");
        *userConsentData = record;
    } catch (const std::exception& e) {
        DevLog::LogError(
            LOG_CATEGORY,
            std::string("Stored consent could not be read, asking again: ") + e.what());
        *userConsentData = UserConsentData{};
    }
}

}  // namespace Quillmere

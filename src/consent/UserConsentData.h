#pragma once
// The stored consent record: both statuses start Undefined, so a new record asks for both.

#include "src/consent/UserConsentService.h"
#include "src/util/Record.h"

namespace Quillmere {

struct UserConsentData {
    UserConsentService::ConsentStatus GdprAccepted = UserConsentService::ConsentStatus::Undefined;
    UserConsentService::ConsentStatus AgeRestrictedAccepted =
        UserConsentService::ConsentStatus::Undefined;

    QUILL_RECORD(UserConsentData, GdprAccepted, AgeRestrictedAccepted)
};

}  // namespace Quillmere

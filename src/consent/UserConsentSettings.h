#pragma once
// The consent texts the screen shows; the app's assets replace the defaults.

#include <string>

#include "src/util/Record.h"

namespace Quillmere {

struct UserConsentSettings {
    std::string GdprText = "GdprText";
    std::string AgeRestrictedText = "AgeRestrictedText";

    QUILL_RECORD(UserConsentSettings, GdprText, AgeRestrictedText)
};

}  // namespace Quillmere

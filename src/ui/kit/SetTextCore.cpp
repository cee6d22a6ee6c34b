#include "src/ui/kit/SetTextCore.h"

#include "engine/core/GameObject.h"
#include "src/util/Format.h"

namespace Quillmere {

void SetTextCore::SetText(const FormatArg& value) {
    ValidateStringFormat();
    SetTextFormat(value);
}

std::string_view SetTextCore::FormatValue(const FormatArg& value) {
    formatted_.clear();
    FormatTo(formatted_, std::string_view(stringFormat), std::span<const FormatArg>(&value, 1));
    return formatted_;
}

void SetTextCore::SetTextFormat(const FormatArg& value) {
    SetTextNoFormat(FormatValue(value));
}

void SetTextCore::SetTextNoFormat(std::string_view /*text*/) {
    if (showOnSet && !gameObject().activeSelf()) gameObject().SetActive(true);
}

}  // namespace Quillmere

#pragma once
// ISO 4217: how many decimal places each active currency's smallest unit is, and amounts in those
// units. Codes are matched exactly (three upper-case letters), as stores report them.

#include <cstdint>
#include <optional>
#include <string_view>

#include "src/numbers/Decimal.h"

namespace Quillmere::ddna::CurrencyMinorUnits {

// 2 for most currencies, 0 for JPY, KRW and the like, 3 for BHD, KWD and the like, 4 for CLF and
// UYW; absent for a code that is not an active currency (precious metals and test codes included).
std::optional<int> Places(std::string_view currencyCode);

struct Amount {
    std::int32_t value = 0;
    bool clamped = false;  // the exact amount lay beyond the 32-bit range
};

// `amount` times 10^places, rounded to the nearest whole unit with halves away from zero (the way
// a price is rounded to a cent); beyond the 32-bit range it is clamped to the nearest end.
Amount InSmallestUnits(const Decimal& amount, int places);

}  // namespace Quillmere::ddna::CurrencyMinorUnits

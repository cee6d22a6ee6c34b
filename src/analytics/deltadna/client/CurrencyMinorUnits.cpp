/*
 * Converts a decimal money amount into a whole number of a currency's smallest units. The lookup
 * finds a code's decimal places by binary search in a compile-time table; the conversion scales
 * the amount by that many powers of ten, reads the resulting decimal text digit by digit and
 * rounds it. The two functions don't call each other, so an unknown code has to be handled between
 * them. Neither keeps any state.
 */
#include "src/analytics/deltadna/client/CurrencyMinorUnits.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>
#include <string>

namespace Quillmere::ddna::CurrencyMinorUnits {
namespace {

struct Entry {
    std::string_view code;
    int places;
};

// Active ISO 4217 codes, sorted for the binary search. The Croatian kuna stays: receipts made
// before the euro switch still name it.
constexpr std::array kCurrencies = std::to_array<Entry>({
    {"AED", 2}, {"AFN", 2}, {"ALL", 2}, {"AMD", 2}, {"ANG", 2}, {"AOA", 2}, {"ARS", 2}, {"AUD", 2},
    {"AWG", 2}, {"AZN", 2}, {"BAM", 2}, {"BBD", 2}, {"BDT", 2}, {"BGN", 2}, {"BHD", 3}, {"BIF", 0},
    {"BMD", 2}, {"BND", 2}, {"BOB", 2}, {"BOV", 2}, {"BRL", 2}, {"BSD", 2}, {"BTN", 2}, {"BWP", 2},
    {"BYN", 2}, {"BZD", 2}, {"CAD", 2}, {"CDF", 2}, {"CHE", 2}, {"CHF", 2}, {"CHW", 2}, {"CLF", 4},
    {"CLP", 0}, {"CNY", 2}, {"COP", 2}, {"COU", 2}, {"CRC", 2}, {"CUC", 2}, {"CUP", 2}, {"CVE", 2},
    {"CZK", 2}, {"DJF", 0}, {"DKK", 2}, {"DOP", 2}, {"DZD", 2}, {"EGP", 2}, {"ERN", 2}, {"ETB", 2},
    {"EUR", 2}, {"FJD", 2}, {"FKP", 2}, {"GBP", 2}, {"GEL", 2}, {"GHS", 2}, {"GIP", 2}, {"GMD", 2},
    {"GNF", 0}, {"GTQ", 2}, {"GYD", 2}, {"HKD", 2}, {"HNL", 2}, {"HRK", 2}, {"HTG", 2}, {"HUF", 2},
    {"IDR", 2}, {"ILS", 2}, {"INR", 2}, {"IQD", 3}, {"IRR", 2}, {"ISK", 0}, {"JMD", 2}, {"JOD", 3},
    {"JPY", 0}, {"KES", 2}, {"KGS", 2}, {"KHR", 2}, {"KMF", 0}, {"KPW", 2}, {"KRW", 0}, {"KWD", 3},
    {"KYD", 2}, {"KZT", 2}, {"LAK", 2}, {"LBP", 2}, {"LKR", 2}, {"LRD", 2}, {"LSL", 2}, {"LYD", 3},
    {"MAD", 2}, {"MDL", 2}, {"MGA", 2}, {"MKD", 2}, {"MMK", 2}, {"MNT", 2}, {"MOP", 2}, {"MRU", 2},
    {"MUR", 2}, {"MVR", 2}, {"MWK", 2}, {"MXN", 2}, {"MXV", 2}, {"MYR", 2}, {"MZN", 2}, {"NAD", 2},
    {"NGN", 2}, {"NIO", 2}, {"NOK", 2}, {"NPR", 2}, {"NZD", 2}, {"OMR", 3}, {"PAB", 2}, {"PEN", 2},
    {"PGK", 2}, {"PHP", 2}, {"PKR", 2}, {"PLN", 2}, {"PYG", 0}, {"QAR", 2}, {"RON", 2}, {"RSD", 2},
    {"RUB", 2}, {"RWF", 0}, {"SAR", 2}, {"SBD", 2}, {"SCR", 2}, {"SDG", 2}, {"SEK", 2}, {"SGD", 2},
    {"SHP", 2}, {"SLE", 2}, {"SLL", 2}, {"SOS", 2}, {"SRD", 2}, {"SSP", 2}, {"STN", 2}, {"SVC", 2},
    {"SYP", 2}, {"SZL", 2}, {"THB", 2}, {"TJS", 2}, {"TMT", 2}, {"TND", 3}, {"TOP", 2}, {"TRY", 2},
    {"TTD", 2}, {"TWD", 2}, {"TZS", 2}, {"UAH", 2}, {"UGX", 0}, {"USD", 2}, {"USN", 2}, {"UYI", 0},
    {"UYU", 2}, {"UYW", 4}, {"UZS", 2}, {"VED", 2}, {"VES", 2}, {"VND", 0}, {"VUV", 0}, {"WST", 2},
    {"XAF", 0}, {"XCD", 2}, {"XOF", 0}, {"XPF", 0}, {"YER", 2}, {"ZAR", 2}, {"ZMW", 2}, {"ZWL", 2},
});

// A code added out of order fails the build here instead of making the binary search miss entries
// at run time.
static_assert(std::is_sorted(kCurrencies.begin(), kCurrencies.end(),
                             [](const Entry& a, const Entry& b) { return a.code < b.code; }));

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

Amount Clamped(bool negative) {
    return {negative ? kMin : kMax, true};
}

}  // namespace

std::optional<int> Places(std::string_view currencyCode) {
    const auto it =
        std::lower_bound(kCurrencies.begin(), kCurrencies.end(), currencyCode,
                         [](const Entry& e, std::string_view code) { return e.code < code; });
    // The search gives the first code not less than the one asked for, so it must still be
    // compared: "EUX" lands on "FJD" and "ZZZ" on the end.
    if (it == kCurrencies.end() || it->code != currencyCode) return std::nullopt;
    return it->places;
}

Amount InSmallestUnits(const Decimal& amount, int places) {
    // Read before scaling, so that an overflow there can still be clamped to the end on the
    // amount's own side.
    const bool negative = amount.IsNegative();
    std::string text;
    try {
        text = amount.ScaledByPowerOfTen(places).ToString();
    } catch (const std::overflow_error&) {
        return Clamped(negative);
    }
    // The invariant text is "[-]digits[.digits]": whole units, then the first dropped place
    // decides the rounding.
    std::size_t i = text[0] == '-' ? 1 : 0;
    std::int64_t magnitude = 0;
    for (; i < text.size() && text[i] != '.'; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        // The bound is one above kMax because kMin has the magnitude 2147483648. Checking after
        // each digit also keeps the 64-bit value from overflowing on long texts.
        if (magnitude > std::int64_t{kMax} + 1) return Clamped(negative);
    }
    // Works on the magnitude, so halves move away from zero on both sides: 12.345 with 2 places
    // reads "1234.5" and gives 1235, and -12.345 gives -1235. Text without a fraction ends the
    // loop at its end and skips this.
    if (i + 1 < text.size() && text[i + 1] >= '5') ++magnitude;
    const std::int64_t value = negative ? -magnitude : magnitude;
    // Rounding can step over the range after the loop's check: 2147483647.5 becomes 2147483648 and
    // is clamped, while its negative is exactly kMin and fits.
    if (value > kMax || value < kMin) return Clamped(negative);
    return {static_cast<std::int32_t>(value), false};
}

}  // namespace Quillmere::ddna::CurrencyMinorUnits

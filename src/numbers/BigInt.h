#pragma once
// An exact integer of any size, held as a reference object would be: the arithmetic operators
// store their result in the left operand and return that same object, so `a + 3` makes `a`
// itself 3 larger (copy first to keep the old value). Division truncates toward zero.
//
// Saved as its decimal text: as the element text of its XML element, and through `saveString`,
// which OnBeforeSerialize fills and OnAfterDeserialize reads back.
//
// The digits are a GMP integer kept in place inside the object; only the source file knows it.

#include <compare>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "src/util/CultureInfo.h"

namespace Quillmere {

class XmlNode;

// The machine integers a BigInt meets: every integer type up to 64 bits but bool and the
// character types.
template <typename T>
concept MachineInteger = std::integral<T> && sizeof(T) <= 8 && !std::same_as<T, bool> &&
                         !std::same_as<T, char> && !std::same_as<T, wchar_t> &&
                         !std::same_as<T, char8_t> && !std::same_as<T, char16_t> &&
                         !std::same_as<T, char32_t>;

class BigInt {
public:
    BigInt();
    template <MachineInteger T>
    BigInt(T value) {
        if constexpr (std::is_signed_v<T>)
            Construct(static_cast<std::int64_t>(value));
        else
            Construct(static_cast<std::uint64_t>(value));
    }
    BigInt(const BigInt& other);
    BigInt(BigInt&& other) noexcept;
    BigInt& operator=(const BigInt& other);
    BigInt& operator=(BigInt&& other) noexcept;
    ~BigInt();

    // Decimal digits with an optional sign, white space around them allowed. Any other text
    // throws std::invalid_argument naming it.
    static BigInt Parse(std::string_view text);

    // -1, 0 or 1.
    int CompareTo(const BigInt& other) const;
    bool Equals(const BigInt& other) const { return CompareTo(other) == 0; }
    // Only another BigInt is ever equal, whatever the value of a number of another type.
    template <typename T>
    requires(!std::same_as<std::remove_cvref_t<T>, BigInt>) bool Equals(const T&) const {
        return false;
    }

    friend bool operator==(const BigInt& a, const BigInt& b) { return a.CompareTo(b) == 0; }
    friend std::strong_ordering operator<=>(const BigInt& a, const BigInt& b) {
        return Ordering(a.CompareTo(b));
    }
    template <MachineInteger T>
    friend bool operator==(const BigInt& a, T b) {
        return Compare(a, b) == 0;
    }
    template <MachineInteger T>
    friend std::strong_ordering operator<=>(const BigInt& a, T b) {
        return Ordering(Compare(a, b));
    }

    friend BigInt& operator+(BigInt& me, const BigInt& other);
    friend BigInt& operator-(BigInt& me, const BigInt& other);
    friend BigInt& operator*(BigInt& me, const BigInt& other);
    // Dividing by zero throws std::domain_error and leaves `me` as it was.
    friend BigInt& operator/(BigInt& me, const BigInt& other);
    template <MachineInteger T>
    friend BigInt& operator+(BigInt& me, T other) {
        return me + BigInt(other);
    }
    template <MachineInteger T>
    friend BigInt& operator-(BigInt& me, T other) {
        return me - BigInt(other);
    }
    template <MachineInteger T>
    friend BigInt& operator*(BigInt& me, T other) {
        return me * BigInt(other);
    }
    template <MachineInteger T>
    friend BigInt& operator/(BigInt& me, T other) {
        return me / BigInt(other);
    }
    // A negative exponent throws std::out_of_range and leaves `me` as it was.
    static BigInt& Pow(BigInt& me, int exponent);

    // The decimal digits of the magnitude; 1 for zero.
    int DigitCount() const;

    std::string ToString() const;
    // A standard number format (D E F G N P R, with an optional precision) for any value; custom
    // patterns and "X" only for values within 64 bits, beyond that they throw FormatException.
    std::string ToString(std::string_view format) const;
    std::string ToString(std::string_view format, const CultureInfo& culture) const;
    // "1,234" below a thousand, else the leading digits cut to two places and the suffix:
    // 123456 gives "123.45K", 1234567 gives "1.23M".
    std::string ToFormattedString() const;
    // The letter notation of the value's five leading digits, `format` filled with the number
    // text and the suffix ("{0} {1}" gives "12.34 B" for 12345678901).
    std::string GetSimpleExponent(std::string_view format) const;
    std::string GetSimpleExponent(std::string_view format, const CultureInfo& formatProvider) const;

    static std::string_view TypeName() { return "BigInt"; }
    void WriteXml(XmlNode& element) const;
    // Text that is not a decimal integer throws XmlReadError.
    void ReadXml(XmlNode& element);
    void OnBeforeSerialize() { saveString = ToString(); }
    // Throws std::invalid_argument when `saveString` is not a decimal integer.
    void OnAfterDeserialize();

    std::string saveString;

private:
    struct Gmp;

    void Construct(std::int64_t value);
    void Construct(std::uint64_t value);

    static int Compare(const BigInt& a, std::int64_t b);
    static int Compare(const BigInt& a, std::uint64_t b);
    template <MachineInteger T>
    static int Compare(const BigInt& a, T b) {
        if constexpr (std::is_signed_v<T>)
            return Compare(a, static_cast<std::int64_t>(b));
        else
            return Compare(a, static_cast<std::uint64_t>(b));
    }
    static std::strong_ordering Ordering(int comparison) {
        return comparison < 0   ? std::strong_ordering::less
               : comparison > 0 ? std::strong_ordering::greater
                                : std::strong_ordering::equal;
    }

    // Room for GMP's integer record (two counts and a pointer to the limbs).
    alignas(void*) unsigned char value_[2 * sizeof(int) + sizeof(void*)];
};

}  // namespace Quillmere

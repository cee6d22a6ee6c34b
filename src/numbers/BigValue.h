#pragma once
// An amount far beyond the machine's integers, as incremental games count them: a double
// mantissa times a power of ten kept at a multiple of 3, so that the mantissa is what a player
// reads before the suffix (1.23 before "M"). Normalised, the exponent is at least 0 and the
// mantissa lies in [1, 1000), except at exponent 0 where any amount below 1000 is kept as it is.
// Amounts are meant to be non-negative.
//
// Every normalising or aligning loop runs under one class-wide guard: it stops after 100 steps,
// and reaching the limit logs "BigValue Safety triggered!" on the "BigValue" channel. The guard
// is shared by all values, so these operations belong to the main thread. Nothing here
// allocates but the texts.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace Quillmere {

class BigValue {
public:
    static constexpr int kSafetyLimit = 100;

    constexpr BigValue() = default;
    // Exponent 0 and `Value` set to `x`, so 1234567 becomes 1.234567 x 10^6.
    BigValue(double x);

    double CoreValue() const { return coreValue_; }
    void CoreValue(double coreValue) { coreValue_ = coreValue; }
    int CoreExponent() const { return coreExponent_; }
    void CoreExponent(int coreExponent) { coreExponent_ = coreExponent; }

    // The mantissa once the exponent is brought to a multiple of 3.
    double Value();
    double value() { return Value(); }
    // Sets the mantissa and normalises, starting from the present exponent.
    void Value(double x);

    // Lowers the exponent to a multiple of 3 (remainder toward zero), scaling the mantissa up.
    void Regenerate();

    friend BigValue operator+(BigValue a, const BigValue& b);
    friend BigValue operator-(BigValue a, const BigValue& b);
    friend BigValue operator*(BigValue a, const BigValue& b);
    // A divisor with a zero mantissa leaves the left operand as it is.
    friend BigValue operator/(BigValue a, const BigValue& b);

    // Raw equality of both fields; 1000 x 10^0 and 1 x 10^3 are not equal.
    friend bool operator==(const BigValue& a, const BigValue& b) {
        return a.coreValue_ == b.coreValue_ && a.coreExponent_ == b.coreExponent_;
    }
    // Order by the scientific exponent, then by the mantissa.
    friend bool operator<(const BigValue& a, const BigValue& b);
    friend bool operator>(const BigValue& a, const BigValue& b) { return b < a; }
    friend bool operator<=(const BigValue& a, const BigValue& b) { return a < b || a == b; }
    friend bool operator>=(const BigValue& a, const BigValue& b) { return b < a || a == b; }
    bool Equals(const BigValue& other) const { return *this == other; }

    static BigValue Min(const BigValue& a, const BigValue& b) { return a <= b ? a : b; }
    static BigValue Max(const BigValue& a, const BigValue& b) { return a >= b ? a : b; }
    static BigValue MaxValue();
    // `f` multiplied by itself; a negative power gives the reciprocal, power 0 gives 1.
    static BigValue Pow(const BigValue& f, int p);
    static BigValue Lerp(const BigValue& a, const BigValue& b, float t);

    float ToFloat() const;
    double ToDouble() const;
    // Truncated toward zero; amounts beyond the type's range give its limit, NaN gives 0.
    int ToInt() const;
    std::int64_t ToLong() const;

    // At exponent 0 the mantissa is rounded up or down to a whole number; larger amounts are
    // whole already as far as a double can tell.
    void Ceil();
    void Floor();
    BigValue Ceiled() const;
    BigValue Floored() const;

    // "1,234" below a thousand (device culture), else the mantissa cut to two places and the
    // suffix: "1.23M".
    std::string ValueString() const;
    // As ValueString, but amounts below 100 keep two places: "12.50".
    std::string ValueStringDecimal() const;
    // Every digit ("123,456,789") while the exponent is below `numbersBeforeTruncating`, the
    // short form from there on.
    std::string ValueStringNonTruncated(int numbersBeforeTruncating) const;
    // The letter notation: "1.234 K", "15 a".
    std::string GetSimpleExponent();

    std::size_t GetHashCode() const;

    // The class-wide loop guard: the steps the last guarded loop took.
    static int safety() { return safety_; }

private:
    constexpr BigValue(double coreValue, int coreExponent)
        : coreValue_(coreValue), coreExponent_(coreExponent) {}

    static void SetSafety(int value);
    static bool GuardAllows() { return safety_ < kSafetyLimit; }
    static void CountStep() { SetSafety(safety_ + 1); }

    // Brings this value's mantissa to scientific form, [1, 10) for amounts of 1 and more.
    void ToScientific();

    double coreValue_ = 0;
    int coreExponent_ = 0;

    static inline int safety_ = 0;
};

}  // namespace Quillmere

template <>
struct std::hash<Quillmere::BigValue> {
    std::size_t operator()(const Quillmere::BigValue& value) const { return value.GetHashCode(); }
};

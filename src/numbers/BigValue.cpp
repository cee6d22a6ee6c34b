/*
 * Does arithmetic, comparison and text output on amounts held as a mantissa and a power of ten.
 * The arithmetic operators combine or align the two fields, then pass the raw mantissa to the
 * one-argument Value, which folds it into normal form starting from the exponent already stored;
 * that exponent therefore has to be set first. Every operation with guarded loops resets the
 * shared step counter, so one must not start inside another's loop.
 */
#include "src/numbers/BigValue.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "src/util/DevLog.h"
#include "src/numbers/Exponent.h"
#include "src/util/NumberFormatter.h"

namespace Quillmere {

namespace {

constexpr const char* kChannel = "BigValue";

// Truncates toward zero; the type's limits stand in for amounts beyond them.
template <typename Integer>
Integer TruncateSaturating(double x) {
    using Limits = std::numeric_limits<Integer>;
    if (std::isnan(x)) return 0;
    // The negated minimum is a power of two and exact as a double, while the 64-bit maximum would
    // round up to 2^63. Testing the range, and NaN before it, matters because casting such a
    // double to an integer is undefined.
    if (x >= -static_cast<double>(Limits::min())) return Limits::max();
    if (x < static_cast<double>(Limits::min())) return Limits::min();
    return static_cast<Integer>(x);
}

// Two exponents further apart than the guard lets an alignment loop walk: normalised mantissas
// differ by more than 10^97 then, far past a double's precision.
bool BeyondGuard(std::int64_t gap) {
    return gap > BigValue::kSafetyLimit || gap < -BigValue::kSafetyLimit;
}

}  // namespace

BigValue::BigValue(double x) {
    Value(x);
}

void BigValue::SetSafety(int value) {
    safety_ = value;
    if (value >= kSafetyLimit) DevLog::LogWarning(kChannel, "BigValue Safety triggered!");
}

double BigValue::Value() {
    Regenerate();
    return coreValue_;
}

// The loops share one budget of 100 steps. 1234567 at exponent 0 becomes 1234.567 at 3, then
// 1.234567 at 6. An infinite mantissa never drops below 1000, so only the guard ends the first
// loop.
void BigValue::Value(double x) {
    coreValue_ = x;
    SetSafety(0);
    while (coreValue_ >= 1000 && GuardAllows()) {
        coreValue_ /= 1000;
        coreExponent_ += 3;
        CountStep();
    }
    if (coreValue_ < 1) {
        // Zero stays zero however far it is scaled, so walking a large exponent down would only
        // end at the guard, leaving a zero that compares above small amounts.
        if (coreValue_ == 0) coreExponent_ = 0;
        // 0.5 at exponent 6 becomes 500 at 3. A negative mantissa stays below 1 however it is
        // scaled, so it walks on down: -2 at 3 ends as -2000 at 0.
        while (coreExponent_ >= 3 && coreValue_ < 1 && GuardAllows()) {
            coreValue_ *= 1000;
            coreExponent_ -= 3;
            CountStep();
        }
    }
    while (coreExponent_ % 3 != 0 && GuardAllows()) {
        coreValue_ *= 10;
        --coreExponent_;
        CountStep();
    }
    while (coreExponent_ < 0 && GuardAllows()) {
        coreValue_ /= 10;
        ++coreExponent_;
        CountStep();
    }
}

void BigValue::Regenerate() {
    SetSafety(0);
    // At most two steps are needed, hence no guard: 1.5 at exponent 7 becomes 15 at 6.
    while (coreExponent_ % 3 != 0) {
        --coreExponent_;
        coreValue_ *= 10;
    }
}

void BigValue::ToScientific() {
    SetSafety(0);
    while (coreValue_ >= 10 && GuardAllows()) {
        coreValue_ /= 10;
        ++coreExponent_;
        CountStep();
    }
}

// Works at the smaller exponent: for 2 x 10^6 plus 5 x 10^3 the larger mantissa is walked to 2000
// at 3, the sum is 2005 at 3, and Value folds it to 2.005 at 6.
BigValue operator+(BigValue a, const BigValue& b) {
    BigValue larger = a.coreExponent_ >= b.coreExponent_ ? a : b;
    const BigValue& smaller = a.coreExponent_ >= b.coreExponent_ ? b : a;
    // Widened first, because the difference of two int exponents may not fit an int.
    const std::int64_t gap =
        static_cast<std::int64_t>(larger.coreExponent_) - smaller.coreExponent_;
    double sum = 0;
    if (BeyondGuard(gap)) {
        // Walking the larger mantissa down would stop at the guard with the exponents still
        // apart; scaling the smaller one in one step keeps the sum right.
        sum = larger.coreValue_ + smaller.coreValue_ * std::pow(10.0, static_cast<double>(-gap));
    } else {
        BigValue::SetSafety(0);
        while (larger.coreExponent_ > smaller.coreExponent_ && BigValue::GuardAllows()) {
            larger.coreValue_ *= 10;
            --larger.coreExponent_;
            BigValue::CountStep();
        }
        sum = larger.coreValue_ + smaller.coreValue_;
    }
    a.coreExponent_ = larger.coreExponent_;
    a.Value(sum);
    a.Regenerate();
    return a;
}

BigValue operator-(BigValue a, const BigValue& b) {
    double subtrahend = b.coreValue_;
    int exponent = b.coreExponent_;
    const std::int64_t gap = static_cast<std::int64_t>(exponent) - a.coreExponent_;
    if (BeyondGuard(gap)) {
        // As in addition: a walk stopped by the guard would subtract at the wrong scale.
        subtrahend *= std::pow(10.0, static_cast<double>(gap));
    } else {
        BigValue::SetSafety(0);
        while (exponent > a.coreExponent_ && BigValue::GuardAllows()) {
            subtrahend *= 10;
            --exponent;
            BigValue::CountStep();
        }
        // At most one of the two walks runs, as they close the gap from opposite sides; the left
        // operand's exponent is kept.
        while (exponent < a.coreExponent_ && BigValue::GuardAllows()) {
            subtrahend /= 10;
            ++exponent;
            BigValue::CountStep();
        }
    }
    a.coreValue_ -= subtrahend;
    a.Regenerate();
    a.Value(a.coreValue_);
    return a;
}

BigValue operator*(BigValue a, const BigValue& b) {
    a.coreValue_ *= b.coreValue_;
    a.coreExponent_ += b.coreExponent_;
    // Regenerate has to come before Value, which folds thousands before it mends the exponent. A
    // product of 500 at 7 becomes 5000 at 6 here and then 5 at 9; Value alone would stop at 5000
    // at 6.
    a.Regenerate();
    a.Value(a.coreValue_);
    return a;
}

BigValue operator/(BigValue a, const BigValue& b) {
    if (b.coreValue_ != 0) {
        a.coreValue_ /= b.coreValue_;
        a.coreExponent_ -= b.coreExponent_;
    }
    a.Regenerate();
    a.Value(a.coreValue_);
    return a;
}

bool operator<(const BigValue& a, const BigValue& b) {
    if (a.coreExponent_ == b.coreExponent_) return a.coreValue_ < b.coreValue_;
    BigValue left = a;
    BigValue right = b;
    // Copies are walked so that mantissas of 10 or more still compare by size: 5000 x 10^3 against
    // 2 x 10^6 becomes 5 against 2, both at exponent 6.
    left.ToScientific();
    right.ToScientific();
    if (left.coreExponent_ != right.coreExponent_) return left.coreExponent_ < right.coreExponent_;
    return left.coreValue_ < right.coreValue_;
}

BigValue BigValue::MaxValue() {
    return BigValue(1.0, std::numeric_limits<int>::max());
}

BigValue BigValue::Pow(const BigValue& f, int p) {
    if (p == 0) return BigValue(1.0);
    BigValue result = f;
    const std::int64_t times = std::llabs(static_cast<long long>(p));
    for (std::int64_t i = 1; i < times; ++i)
        result = result * f;
    // Division ignores a zero divisor, so a zero base with a negative power gives 1.
    if (p < 0) return BigValue(1.0) / result;
    return result;
}

BigValue BigValue::Lerp(const BigValue& a, const BigValue& b, float t) {
    if (t <= 0) return a;
    if (t >= 1) return b;
    // Also works downwards: from 3000 to 1000 at 0.25 the difference is -2000, its share -500, and
    // the sum 2500.
    return a + (b - a) * BigValue(static_cast<double>(t));
}

float BigValue::ToFloat() const {
    return static_cast<float>(coreValue_) * std::pow(10.0f, static_cast<float>(coreExponent_));
}

double BigValue::ToDouble() const {
    return coreValue_ * std::pow(10.0, coreExponent_);
}

int BigValue::ToInt() const {
    return TruncateSaturating<int>(ToDouble());
}

std::int64_t BigValue::ToLong() const {
    return TruncateSaturating<std::int64_t>(ToDouble());
}

void BigValue::Ceil() {
    if (coreExponent_ == 0) coreValue_ = std::ceil(coreValue_);
}

void BigValue::Floor() {
    if (coreExponent_ == 0) coreValue_ = std::floor(coreValue_);
}

BigValue BigValue::Ceiled() const {
    BigValue copy = *this;
    copy.Ceil();
    return copy;
}

BigValue BigValue::Floored() const {
    BigValue copy = *this;
    copy.Floor();
    return copy;
}

std::string BigValue::ValueString() const {
    const CultureInfo& culture = CultureInfo::CurrentCulture();
    std::string text;
    if (coreExponent_ <= 0) {
        AppendNumber(text, coreValue_, "N0", culture);
        return text;
    }
    // Cut rather than rounded, so 1.239 shows as 1.23 and 999.999 cannot turn into 1000.00.
    AppendNumber(text, std::trunc(coreValue_ * 100) / 100, "F2", culture);
    text += Exponent::GetExponent(coreExponent_).abbr;
    return text;
}

std::string BigValue::ValueStringDecimal() const {
    if (coreValue_ < 100 && coreExponent_ == 0) {
        std::string text;
        AppendNumber(text, coreValue_, "F2", CultureInfo::CurrentCulture());
        return text;
    }
    return ValueString();
}

std::string BigValue::ValueStringNonTruncated(int numbersBeforeTruncating) const {
    if (coreExponent_ > 0 && coreExponent_ >= numbersBeforeTruncating) return ValueString();
    std::string text;
    AppendNumber(text, coreExponent_ > 0 ? ToDouble() : coreValue_, "N0",
                 CultureInfo::CurrentCulture());
    return text;
}

std::string BigValue::GetSimpleExponent() {
    Regenerate();
    return Exponent::To_aa_Notation(coreValue_, coreExponent_, "{0:0.000} {1}");
}

std::size_t BigValue::GetHashCode() const {
    // Hashes the same two raw fields that equality compares, so equal values share a hash.
    return 637 + 7 * std::hash<double>{}(coreValue_) + std::hash<int>{}(coreExponent_);
}

}  // namespace Quillmere

/*
 * Builds durations from calendar units and doubles, calculates with them and writes them as text,
 * all on one signed 64-bit tick count. Calendar units and doubles are first brought to seconds or
 * milliseconds and checked there, before the step to ticks could overflow. Multiply and Divide
 * pass through double and come back by FromRoundedTicks. For text, Split separates the sign from
 * the magnitudes, then ToString writes a standard form itself or hands a longer pattern to
 * AppendCustom.
 */
#include "src/util/TimeSpan.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "src/util/CultureInfo.h"
#include "src/util/FormatException.h"

#include "src/util/PatternText.h"

namespace Quillmere {

using detail::AppendNumber;
using detail::AppendQuoted;
using detail::BadFormat;
using detail::RepeatCount;

namespace {

// Integer division cuts toward zero, so a count within these limits can be multiplied back to
// ticks without overflow.
constexpr std::int64_t MaxMilliseconds = INT64_MAX / TimeSpan::TicksPerMillisecond;
constexpr std::int64_t MinMilliseconds = INT64_MIN / TimeSpan::TicksPerMillisecond;
constexpr std::int64_t MaxSeconds = INT64_MAX / TimeSpan::TicksPerSecond;
constexpr std::int64_t MinSeconds = INT64_MIN / TimeSpan::TicksPerSecond;

constexpr std::int64_t PowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};

TimeSpan FromUnits(double value, double millisecondsPerUnit) {
    if (std::isnan(value)) throw std::invalid_argument("TimeSpan: the value is not a number");
    // The cast below cuts toward zero, so the added half makes it round: 2.5 ms becomes 3.0 and
    // gives 3, and -2.5 becomes -3.0 and gives -3.
    const double milliseconds = value * millisecondsPerUnit + (value >= 0 ? 0.5 : -0.5);
    // Must stand before the cast, which is undefined for a double outside the integer range;
    // infinities are caught here too.
    if (milliseconds > double(MaxMilliseconds) || milliseconds < double(MinMilliseconds))
        throw std::overflow_error("TimeSpan: the duration is too long");
    return TimeSpan(static_cast<std::int64_t>(milliseconds) * TimeSpan::TicksPerMillisecond);
}

// `ticks` is already rounded; doubles at the edge of the range are clamped to MaxValue as
// they would otherwise overflow the conversion.
TimeSpan FromRoundedTicks(double ticks) {
    constexpr double Limit = 9223372036854775808.0;  // 2^63
    // A nonzero span divided by zero arrives here as an infinity, and zero divided by zero as NaN;
    // both end as an overflow.
    if (std::isnan(ticks) || ticks > Limit || ticks < -Limit)
        throw std::overflow_error("TimeSpan: the duration is too long");
    // double(INT64_MAX) rounds up to 2^63, so MaxValue times 1 arrives as exactly Limit. At the
    // other end -2^63 is MinValue itself and converts directly.
    if (ticks == Limit) return TimeSpan::MaxValue;
    return TimeSpan(static_cast<std::int64_t>(ticks));
}


struct Parts {
    bool negative;
    std::int64_t days;
    int hours, minutes, seconds;
    std::int64_t fraction;  // ticks within the second
};

// For -900,610,000,000 ticks the division leaves -1 day and -36,610,000,000 ticks; with both signs
// turned the parts are 1 day, 1 hour, 1 minute and 1 second, and negative is set.
Parts Split(std::int64_t ticks) {
    // Taken apart before the sign is dropped so that MinValue needs no negation.
    std::int64_t days = ticks / TimeSpan::TicksPerDay;
    std::int64_t time = ticks % TimeSpan::TicksPerDay;
    const bool negative = ticks < 0;
    if (negative) {
        days = -days;
        time = -time;
    }
    return {negative,
            days,
            int(time / TimeSpan::TicksPerHour % 24),
            int(time / TimeSpan::TicksPerMinute % 60),
            int(time / TimeSpan::TicksPerSecond % 60),
            time % TimeSpan::TicksPerSecond};
}

// Consumes the pattern left to right, with length counting the pattern characters used in each
// round, not those written. The negative flag is not read, so -1 h and 1 h give the same text.
void AppendCustom(std::string& out, const Parts& p, std::string_view format) {
    for (std::size_t i = 0; i < format.size();) {
        const char c = format[i];
        int length = 1;
        switch (c) {
            case 'h':
            case 'm':
            case 's': {
                length = RepeatCount(format, i);
                if (length > 2) BadFormat(format, "at most two digits of hours, minutes, seconds");
                AppendNumber(out, c == 'h' ? p.hours : c == 'm' ? p.minutes : p.seconds, length);
                break;
            }
            case 'd':
                length = RepeatCount(format, i);
                if (length > 8) BadFormat(format, "at most eight digits of days");
                AppendNumber(out, p.days, length);
                break;
            case 'f':
            case 'F': {
                length = RepeatCount(format, i);
                if (length > 7) BadFormat(format, "at most seven fraction digits");
                // Keeps the leading digits by cutting, not rounding: a fraction of 1,239,999 with
                // fff is divided by 10,000 and gives 123.
                std::int64_t value = p.fraction / PowersOfTen[7 - length];
                int digits = length;
                if (c == 'F') {
                    // The digit count shrinks with the zeros, so 0.05 s under FFF goes from 50 in
                    // three digits to 5 in two. Testing digits also ends the loop for a zero
                    // fraction, which writes nothing.
                    while (digits > 0 && value % 10 == 0) {
                        value /= 10;
                        --digits;
                    }
                    if (digits == 0) break;
                }
                AppendNumber(out, value, digits);
                break;
            }
            case '\'':
            case '"':
                length = int(AppendQuoted(out, format, i));
                break;
            case '%':
                // A one-character format is taken as a standard one, so a lone specifier needs the
                // form "%h". The nested call cannot get another '%', so it goes no deeper.
                if (i + 1 >= format.size() || format[i + 1] == '%')
                    BadFormat(format, "'%' must precede a single specifier");
                AppendCustom(out, p, format.substr(i + 1, 1));
                length = 2;
                break;
            case '\\':
                if (i + 1 >= format.size()) BadFormat(format, "'\\' at the end");
                out += format[i + 1];
                length = 2;
                break;
            // This includes separators: "hh:mm" is refused, while "hh\:mm" passes.
            default:
                BadFormat(format, "literal characters must be quoted or escaped");
        }
        i += std::size_t(length);
    }
}

}  // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds) {
    // Widened before multiplying, as the products can exceed 32 bits. Components may be negative
    // or beyond their usual range: 1 h, 90 min and -30 s add up to 8970 s.
    const std::int64_t total = std::int64_t(hours) * 3600 + std::int64_t(minutes) * 60 + seconds;
    if (total > MaxSeconds || total < MinSeconds)
        throw std::out_of_range("TimeSpan: " + std::to_string(hours) + "h " +
                                std::to_string(minutes) + "m " + std::to_string(seconds) +
                                "s is outside the representable range");
    ticks_ = total * TicksPerSecond;
}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    // Every term fits comfortably in 64 bits, so the sum can be checked before scaling.
    const std::int64_t total = ((std::int64_t(days) * 86400 + std::int64_t(hours) * 3600 +
                                 std::int64_t(minutes) * 60 + seconds) *
                                1000) +
                               milliseconds;
    // The largest int of days is about 1.9e17 ms, which fits, but would be about 1.9e21 ticks,
    // which does not.
    if (total > MaxMilliseconds || total < MinMilliseconds)
        throw std::out_of_range("TimeSpan: " + std::to_string(days) + "d " + std::to_string(hours) +
                                "h " + std::to_string(minutes) + "m " + std::to_string(seconds) +
                                "s " + std::to_string(milliseconds) +
                                "ms is outside the representable range");
    ticks_ = total * TicksPerMillisecond;
}

TimeSpan TimeSpan::FromDays(double value) {
    return FromUnits(value, 86'400'000.0);
}
TimeSpan TimeSpan::FromHours(double value) {
    return FromUnits(value, 3'600'000.0);
}
TimeSpan TimeSpan::FromMinutes(double value) {
    return FromUnits(value, 60'000.0);
}
TimeSpan TimeSpan::FromSeconds(double value) {
    return FromUnits(value, 1000.0);
}
TimeSpan TimeSpan::FromMilliseconds(double value) {
    return FromUnits(value, 1.0);
}

// Beyond 2^53 ticks, about 28.5 years, not every tick count has its own double, so the totals are
// approximate there.
double TimeSpan::TotalDays() const {
    return double(ticks_) / double(TicksPerDay);
}
double TimeSpan::TotalHours() const {
    return double(ticks_) / double(TicksPerHour);
}
double TimeSpan::TotalMinutes() const {
    return double(ticks_) / double(TicksPerMinute);
}
double TimeSpan::TotalSeconds() const {
    return double(ticks_) / double(TicksPerSecond);
}

double TimeSpan::TotalMilliseconds() const {
    // Clamped so that the extremes read back through FromMilliseconds without overflowing.
    const double value = double(ticks_) / double(TicksPerMillisecond);
    if (value > double(MaxMilliseconds)) return double(MaxMilliseconds);
    if (value < double(MinMilliseconds)) return double(MinMilliseconds);
    return value;
}

TimeSpan TimeSpan::Add(TimeSpan other) const {
    std::int64_t result;
    if (__builtin_add_overflow(ticks_, other.ticks_, &result))
        throw std::overflow_error("TimeSpan: the sum overflows the duration range");
    return TimeSpan(result);
}

// Not the same as adding the negation, since MinValue has none: -1 tick minus MinValue is exactly
// MaxValue and succeeds here.
TimeSpan TimeSpan::Subtract(TimeSpan other) const {
    std::int64_t result;
    if (__builtin_sub_overflow(ticks_, other.ticks_, &result))
        throw std::overflow_error("TimeSpan: the difference overflows the duration range");
    return TimeSpan(result);
}

TimeSpan TimeSpan::Negate() const {
    if (ticks_ == INT64_MIN) throw std::overflow_error("TimeSpan: MinValue has no negation");
    return TimeSpan(-ticks_);
}

TimeSpan TimeSpan::Duration() const {
    if (ticks_ == INT64_MIN) throw std::overflow_error("TimeSpan: MinValue has no duration");
    return TimeSpan(ticks_ < 0 ? -ticks_ : ticks_);
}

// Under the default rounding mode 3 ticks times 0.5 is 1.5 and gives 2, and 5 ticks give 2.5 and
// also 2. Unlike the factories taking doubles, this keeps single ticks.
TimeSpan TimeSpan::Multiply(double factor) const {
    if (std::isnan(factor)) throw std::invalid_argument("TimeSpan: the factor is not a number");
    return FromRoundedTicks(std::nearbyint(double(ticks_) * factor));
}

TimeSpan TimeSpan::Divide(double divisor) const {
    if (std::isnan(divisor)) throw std::invalid_argument("TimeSpan: the divisor is not a number");
    return FromRoundedTicks(std::nearbyint(double(ticks_) / divisor));
}

std::string TimeSpan::ToString() const {
    return ToString("c", CultureInfo::InvariantCulture());
}

// The culture matters for "g" and "G", whose decimal separator comes from it.
std::string TimeSpan::ToString(std::string_view format) const {
    return ToString(format, CultureInfo::CurrentCulture());
}

std::string TimeSpan::ToString(std::string_view format, const CultureInfo& culture) const {
    const Parts p = Split(ticks_);
    std::string out;
    if (format.size() > 1) {
        AppendCustom(out, p, format);
        return out;
    }
    const char standard = format.empty() ? 'c' : format[0];
    if (p.negative) out += '-';
    switch (standard) {
        // 1 day, 2 h, 3 min and 4.5 s gives "1.02:03:04.5000000"; days and fraction are left out
        // when zero.
        case 'c':
        case 't':
        case 'T':
            if (p.days != 0) {
                AppendNumber(out, p.days, 1);
                out += '.';
            }
            AppendNumber(out, p.hours, 2);
            out += ':';
            AppendNumber(out, p.minutes, 2);
            out += ':';
            AppendNumber(out, p.seconds, 2);
            if (p.fraction != 0) {
                out += '.';
                AppendNumber(out, p.fraction, 7);
            }
            return out;
        case 'g':
            if (p.days != 0) {
                AppendNumber(out, p.days, 1);
                out += ':';
            }
            AppendNumber(out, p.hours, 1);
            out += ':';
            AppendNumber(out, p.minutes, 2);
            out += ':';
            AppendNumber(out, p.seconds, 2);
            if (p.fraction != 0) {
                out += culture.numberFormat.decimalSeparator;
                std::int64_t fraction = p.fraction;
                int digits = 7;
                // Ends because the fraction is not zero here: 5,000,000 loses six zeros and leaves
                // 5 in one digit.
                while (fraction % 10 == 0) {
                    fraction /= 10;
                    --digits;
                }
                AppendNumber(out, fraction, digits);
            }
            return out;
        // Days and fraction are written even when zero, so a zero span gives "0:00:00:00.0000000"
        // where the separator is a point.
        case 'G':
            AppendNumber(out, p.days, 1);
            out += ':';
            AppendNumber(out, p.hours, 2);
            out += ':';
            AppendNumber(out, p.minutes, 2);
            out += ':';
            AppendNumber(out, p.seconds, 2);
            out += culture.numberFormat.decimalSeparator;
            AppendNumber(out, p.fraction, 7);
            return out;
        default:
            BadFormat(format, "not a standard TimeSpan format");
    }
}

}  // namespace Quillmere

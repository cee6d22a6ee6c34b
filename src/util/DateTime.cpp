/*
 * Builds, shifts, converts, prints and reads moments held as one tick count plus a kind.
 * DateToTicks and TimeToTicks check components and fold them into ticks, and SplitDate takes the
 * date apart again when a part is needed. Additions end in WithTicks, which keeps the kind and the
 * repeated-hour mark. ToString turns a one-letter format into a pattern for AppendCustom to
 * interpret. TimeZone supplies the offsets for conversion, printing and parsing. Bad arguments
 * throw, while Parse answers bad text with an empty optional.
 */
#include "src/util/DateTime.h"

#include <chrono>
#include <cmath>
#include <stdexcept>

#include "src/util/CultureInfo.h"
#include "src/util/FormatException.h"
#include "src/util/TimeZone.h"

// The calendar arithmetic works in days since 0001-01-01 split into 400-, 100-, 4- and 1-year
// cycles; the formatter follows the standard and custom pattern letters; the XML reader accepts
// the schema's dateTime and date forms.

#include "src/util/PatternText.h"

namespace Quillmere {

using detail::AppendNumber;
using detail::AppendQuoted;
using detail::BadFormat;
using detail::RepeatCount;

namespace {

constexpr int DaysPerYear = 365;
constexpr int DaysPer4Years = DaysPerYear * 4 + 1;
// Four years have 1461 days; a century drops one leap day, giving 36524, and the 400-year cycle
// regains one, giving 146097.
constexpr int DaysPer100Years = DaysPer4Years * 25 - 1;
constexpr int DaysPer400Years = DaysPer100Years * 4 + 1;
constexpr std::int64_t MaxMilliseconds = (DateTime::MaxTicks + 1) / TimeSpan::TicksPerMillisecond;

// Entry m counts the days to the end of month m, so entry m - 1 is where that month starts.
constexpr int DaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int DaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

constexpr std::int64_t PowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};

bool Leap(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

[[noreturn]] void OutOfRange(const std::string& what) {
    throw std::out_of_range("DateTime: " + what);
}

void CheckComponent(const char* name, int value, int low, int high) {
    if (value < low || value > high)
        OutOfRange(std::string(name) + " " + std::to_string(value) + " is outside " +
                   std::to_string(low) + ".." + std::to_string(high));
}

std::int64_t DateToTicks(int year, int month, int day) {
    CheckComponent("year", year, 1, 9999);
    CheckComponent("month", month, 1, 12);
    const int* days = Leap(year) ? DaysToMonth366 : DaysToMonth365;
    CheckComponent("day", day, 1, days[month] - days[month - 1]);
    const int y = year - 1;
    // The quotients count the leap days of completed years. For 1970-01-01, y is 1969 and the sum
    // 718685 + 492 - 19 + 4 + 0 + 1 - 1 is 719162 days.
    const std::int64_t n =
        std::int64_t(y) * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
    return n * TimeSpan::TicksPerDay;
}

std::int64_t TimeToTicks(int hour, int minute, int second, int millisecond) {
    CheckComponent("hour", hour, 0, 23);
    CheckComponent("minute", minute, 0, 59);
    CheckComponent("second", second, 0, 59);
    CheckComponent("millisecond", millisecond, 0, 999);
    return hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
           second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
}

struct DateParts {
    int year, month, day, dayOfYear;
};

DateParts SplitDate(std::int64_t ticks) {
    int n = int(ticks / TimeSpan::TicksPerDay);
    const int y400 = n / DaysPer400Years;
    n -= y400 * DaysPer400Years;
    int y100 = n / DaysPer100Years;
    // Day 146096, 0400-12-31, gives 146096 / 36524 = 4 though centuries run 0 to 3; uncapped, it
    // would come out as 0401-01-01.
    if (y100 == 4) y100 = 3;  // the last day of a 400-year cycle
    n -= y100 * DaysPer100Years;
    const int y4 = n / DaysPer4Years;
    n -= y4 * DaysPer4Years;
    int y1 = n / DaysPerYear;
    if (y1 == 4) y1 = 3;  // the last day of a leap cycle
    n -= y1 * DaysPerYear;
    // The last year of a 4-year group is leap, except in a century's last group, where only the
    // fourth century qualifies: 1900 fails, 2000 passes.
    const bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
    const int* days = leap ? DaysToMonth366 : DaysToMonth365;
    // No month exceeds 31 days, so this guess never overshoots. With n = 59 in a common year it
    // starts at 2, sees 59 >= 59 and ends at March 1.
    int month = (n >> 5) + 1;
    while (n >= days[month])
        ++month;
    return {y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1, month, n - days[month - 1] + 1, n + 1};
}

// Conversions near either end of the range saturate instead of throwing.
std::int64_t Clamp(std::int64_t ticks) {
    return ticks < 0 ? 0 : ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks;
}


// The first character of a UTF-8 designator, for the one-letter "t".
std::string_view FirstCharacter(std::string_view text) {
    if (text.empty()) return text;
    std::size_t length = 1;
    // Skips UTF-8 continuation bytes, so the cut never falls inside a character.
    while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        ++length;
    return text.substr(0, length);
}

// An offset of -3:30 reads "-3", "-03" or "-03:30" for lengths 1, 2 and 3; the short forms drop
// the minutes.
void AppendOffset(std::string& out, TimeSpan offset, int length) {
    if (offset < TimeSpan::Zero) {
        out += '-';
        offset = -offset;
    } else {
        out += '+';
    }
    AppendNumber(out, offset.Hours(), length <= 1 ? 1 : 2);
    if (length >= 3) {
        out += ':';
        AppendNumber(out, offset.Minutes(), 2);
    }
}

// Each case appends its text and sets length to the pattern characters it used, which moves i on
// at the bottom of the loop.
void AppendCustom(std::string& out, const DateTime& value, std::string_view format,
                  const DateTimeFormatInfo& names) {
    const DateParts date = SplitDate(value.Ticks());
    for (std::size_t i = 0; i < format.size();) {
        const char c = format[i];
        int length = 1;
        switch (c) {
            case 'g':
                length = RepeatCount(format, i);
                out += "A.D.";
                break;
            case 'h': {
                length = RepeatCount(format, i);
                // Midnight and noon both give 0 here and print as 12; 13 prints as 1.
                const int hour = value.Hour() % 12;
                AppendNumber(out, hour == 0 ? 12 : hour, length > 2 ? 2 : length);
                break;
            }
            case 'H':
            case 'm':
            case 's':
                length = RepeatCount(format, i);
                AppendNumber(out,
                             c == 'H'   ? value.Hour()
                             : c == 'm' ? value.Minute()
                                        : value.Second(),
                             length > 2 ? 2 : length);
                break;
            case 'f':
            case 'F': {
                length = RepeatCount(format, i);
                // Checked before the table lookup below, where eight letters would give a negative
                // index.
                if (length > 7) BadFormat(format, "at most seven fraction digits");
                // Cuts, does not round: 1239999 ticks under "fff" become 1239999 / 10000 = 123.
                std::int64_t fraction =
                    value.Ticks() % TimeSpan::TicksPerSecond / PowersOfTen[7 - length];
                int digits = length;
                if (c == 'F') {
                    // Half a second under "FFF" goes from 500 with three digits to 5 with one; a
                    // zero fraction ends with no digits.
                    while (digits > 0 && fraction % 10 == 0) {
                        fraction /= 10;
                        --digits;
                    }
                }
                if (digits > 0) {
                    AppendNumber(out, fraction, digits);
                } else if (!out.empty() && out.back() == '.') {
                    out.pop_back();  // "ss.FFF" of a whole second reads "05", not "05."
                }
                break;
            }
            case 't': {
                length = RepeatCount(format, i);
                const std::string& designator =
                    value.Hour() < 12 ? names.amDesignator : names.pmDesignator;
                out += length == 1 ? FirstCharacter(designator) : std::string_view(designator);
                break;
            }
            case 'd': {
                length = RepeatCount(format, i);
                const int weekday = int(value.DayOfWeek());
                if (length <= 2) {
                    AppendNumber(out, date.day, length);
                } else {
                    out +=
                        length == 3 ? names.abbreviatedDayNames[weekday] : names.dayNames[weekday];
                }
                break;
            }
            case 'M':
                length = RepeatCount(format, i);
                if (length <= 2) {
                    AppendNumber(out, date.month, length);
                } else {
                    out += length == 3 ? names.abbreviatedMonthNames[date.month - 1]
                                       : names.monthNames[date.month - 1];
                }
                break;
            case 'y':
                length = RepeatCount(format, i);
                // 2005 prints as 5 for "y" and 05 for "yy"; longer runs use the full year.
                AppendNumber(out, length <= 2 ? date.year % 100 : date.year, length);
                break;
            case 'z':
                length = RepeatCount(format, i);
                AppendOffset(out, value.UtcOffset(), length);
                break;
            // Unspecified values get no suffix, and Parse reads a missing suffix back as
            // unspecified.
            case 'K':
                if (value.Kind() == DateTimeKind::Utc) {
                    out += 'Z';
                } else if (value.Kind() == DateTimeKind::Local) {
                    AppendOffset(out, value.UtcOffset(), 3);
                }
                break;
            // Unquoted separators take the culture's text, hence the quotes around them in the
            // fixed formats of ToString.
            case ':':
                out += names.timeSeparator;
                break;
            case '/':
                out += names.dateSeparator;
                break;
            case '\'':
            case '"':
                length = int(AppendQuoted(out, format, i));
                break;
            case '%':
                if (i + 1 >= format.size() || format[i + 1] == '%')
                    BadFormat(format, "'%' must precede a single specifier");
                // Runs the next character as a pattern of its own, so "%d" is the day number where
                // a lone "d" is the short date. Refusing "%%" above keeps the recursion one level
                // deep.
                AppendCustom(out, value, format.substr(i + 1, 1), names);
                length = 2;
                break;
            case '\\':
                if (i + 1 >= format.size()) BadFormat(format, "'\\' at the end");
                out += format[i + 1];
                length = 2;
                break;
            default:
                out += c;
        }
        i += std::size_t(length);
    }
}

// The culture record carries no month-day and year-month patterns; these are the two cultures'.
std::string MonthDayPattern(const CultureInfo& culture) {
    // Goes by name alone, so a culture with any other name gets the invariant pattern.
    return culture.name == "en-US" ? "MMMM d" : "MMMM dd";
}

std::string YearMonthPattern(const CultureInfo& culture) {
    return culture.name == "en-US" ? "MMMM yyyy" : "yyyy MMMM";
}

DateTime AddUnits(const DateTime& value, double amount, double millisecondsPerUnit) {
    // The cast below truncates, so the added half does the rounding: -2.5 ms becomes -3.0 and then
    // -3, 0.4 becomes 0.9 and then 0.
    const double milliseconds = amount * millisecondsPerUnit + (amount >= 0 ? 0.5 : -0.5);
    // The negated test also refuses NaN, which fails both comparisons. The bound keeps the cast
    // and the multiplication within 64 bits; AddTicks checks the exact range.
    if (!(milliseconds > -double(MaxMilliseconds) && milliseconds < double(MaxMilliseconds)))
        OutOfRange("the added value " + std::to_string(amount) + " is outside the date range");
    return value.AddTicks(std::int64_t(milliseconds) * TimeSpan::TicksPerMillisecond);
}

bool IsXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A forward-only cursor over text it does not own, so the text must outlive it.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}
    bool AtEnd() const { return pos_ == text_.size(); }
    bool Peek(char c) const { return pos_ < text_.size() && text_[pos_] == c; }
    bool Take(char c) {
        if (!Peek(c)) return false;
        ++pos_;
        return true;
    }
    bool Digit() const { return pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9'; }
    // Requires Digit() to be true; nothing is checked here.
    int TakeDigit() { return text_[pos_++] - '0'; }
    // Exactly `count` digits.
    std::optional<int> Number(int count) {
        // Digits read before a failure stay consumed, so the caller has to give up rather than
        // retry.
        int value = 0;
        for (int i = 0; i < count; ++i) {
            if (!Digit()) return std::nullopt;
            value = value * 10 + TakeDigit();
        }
        return value;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

// The private constructor skips this check and serves callers whose ticks are already in range.
DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    if (ticks < 0 || ticks > MaxTicks)
        OutOfRange("ticks " + std::to_string(ticks) + " are outside 0.." +
                   std::to_string(MaxTicks));
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : ticks_(DateToTicks(year, month, day)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second,
                   DateTimeKind kind)
    : ticks_(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second, 0)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : ticks_(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second, millisecond)),
      kind_(kind) {}

// Relabels without converting: the ticks stay, and the repeated-hour mark is cleared.
DateTime DateTime::SpecifyKind(DateTime value, DateTimeKind kind) {
    return DateTime(value.ticks_, kind, false);
}

int DateTime::DaysInMonth(int year, int month) {
    CheckComponent("year", year, 1, 9999);
    CheckComponent("month", month, 1, 12);
    const int* days = Leap(year) ? DaysToMonth366 : DaysToMonth365;
    return days[month] - days[month - 1];
}

bool DateTime::IsLeapYear(int year) {
    CheckComponent("year", year, 1, 9999);
    return Leap(year);
}

int DateTime::Year() const {
    return SplitDate(ticks_).year;
}
int DateTime::Month() const {
    return SplitDate(ticks_).month;
}
int DateTime::Day() const {
    return SplitDate(ticks_).day;
}
int DateTime::DayOfYear() const {
    return SplitDate(ticks_).dayOfYear;
}

// Day 0 must give Monday, 1, hence the added one. 1970-01-01 is day 719162, and 719163 % 7 = 4 is
// Thursday.
Quillmere::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return Quillmere::DayOfWeek((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const {
    return WithTicks(ticks_ - ticks_ % TimeSpan::TicksPerDay);
}

// Keeps the kind and the repeated-hour mark but does not check the range, so callers pass ticks
// already known to fit.
DateTime DateTime::WithTicks(std::int64_t ticks) const {
    return DateTime(ticks, kind_, firstOccurrence_);
}

DateTime DateTime::Add(TimeSpan value) const {
    return AddTicks(value.Ticks());
}

DateTime DateTime::Subtract(TimeSpan value) const {
    // This value has no positive counterpart in 64 bits, so negating it would overflow.
    if (value.Ticks() == INT64_MIN) OutOfRange("the subtracted span is outside the date range");
    return AddTicks(-value.Ticks());
}

DateTime DateTime::AddTicks(std::int64_t value) const {
    // Compares against the room left on either side, because adding first could overflow.
    if (value > MaxTicks - ticks_ || value < -ticks_)
        OutOfRange("adding " + std::to_string(value) + " ticks to " + ToString("o") +
                   " leaves the date range");
    return WithTicks(ticks_ + value);
}

DateTime DateTime::AddMilliseconds(double value) const {
    return AddUnits(*this, value, 1.0);
}
DateTime DateTime::AddSeconds(double value) const {
    return AddUnits(*this, value, 1000.0);
}
DateTime DateTime::AddMinutes(double value) const {
    return AddUnits(*this, value, 60'000.0);
}
DateTime DateTime::AddHours(double value) const {
    return AddUnits(*this, value, 3'600'000.0);
}
// A day is 24 hours of ticks; clock changes in the local zone play no part.
DateTime DateTime::AddDays(double value) const {
    return AddUnits(*this, value, 86'400'000.0);
}

DateTime DateTime::AddMonths(int months) const {
    // Keeps the index arithmetic within int and refuses no reachable date, as 120,000 months
    // exceed the whole range.
    if (months < -120'000 || months > 120'000)
        OutOfRange("adding " + std::to_string(months) + " months leaves the date range");
    const DateParts date = SplitDate(ticks_);
    const int index = date.year * 12 + (date.month - 1) + months;
    // Rounds down for negative indexes too, which keeps month in 1..12. 2024-01-31 plus one month
    // has index 24289, giving year 2024, month 2 and, below, day 29.
    const int year = index >= 0 ? index / 12 : (index - 11) / 12;
    const int month = index - year * 12 + 1;
    if (year < 1 || year > 9999)
        OutOfRange("adding " + std::to_string(months) + " months to " + ToString("o") +
                   " leaves the date range");
    const int days = DaysInMonth(year, month);
    return WithTicks(DateToTicks(year, month, date.day > days ? days : date.day) +
                     ticks_ % TimeSpan::TicksPerDay);
}

DateTime DateTime::AddYears(int years) const {
    // Keeps years * 12 within the limit of AddMonths, which also turns February 29 into 28 in a
    // common year.
    if (years < -10'000 || years > 10'000)
        OutOfRange("adding " + std::to_string(years) + " years leaves the date range");
    return AddMonths(years * 12);
}

DateTime DateTime::UtcNow() {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    // The system clock counts from 1970-01-01 UTC; its own resolution is rounded down to 100 ns
    // ticks.
    const auto sinceEpoch =
        std::chrono::floor<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return DateTime(UnixEpochTicks + sinceEpoch.count(), DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

DateTime DateTime::Today() {
    return Now().Date();
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    // Looks the offset up by instant, which stays unambiguous in the hour that local clocks
    // repeat.
    const std::int64_t local = ticks_ + TimeZone::LocalOffsetAtUtc(ticks_).Ticks();
    return DateTime(Clamp(local), DateTimeKind::Local,
                    TimeZone::IsFirstOfRepeatedLocalTime(ticks_));
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    // The mark picks which of two instants a repeated local time means; UTC has no such hour, so
    // the result drops it.
    return DateTime(Clamp(TimeZone::LocalToUtc(ticks_, firstOccurrence_)), DateTimeKind::Utc,
                    false);
}

TimeSpan DateTime::UtcOffset() const {
    if (kind_ == DateTimeKind::Utc) return TimeSpan::Zero;
    // Left unclamped, since a clamped instant would distort the offset near the ends of the range.
    return TimeSpan(ticks_ - TimeZone::LocalToUtc(ticks_, firstOccurrence_));
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
    constexpr std::int64_t Low = -UnixEpochTicks / TimeSpan::TicksPerSecond;
    constexpr std::int64_t High = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
    // Checked before multiplying, which could overflow for large input.
    if (seconds < Low || seconds > High)
        OutOfRange("unix time " + std::to_string(seconds) + " s is outside " + std::to_string(Low) +
                   ".." + std::to_string(High));
    return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

std::int64_t DateTime::ToUnixSeconds() const {
    // Divides each side separately so that times before 1970 round down too: half a second before
    // the epoch gives -1, where dividing the difference would give 0.
    return ToUniversalTime().ticks_ / TimeSpan::TicksPerSecond -
           UnixEpochTicks / TimeSpan::TicksPerSecond;
}

std::string DateTime::ToString() const {
    return ToString("G", CultureInfo::CurrentCulture());
}

std::string DateTime::ToString(std::string_view format) const {
    return ToString(format, CultureInfo::CurrentCulture());
}

std::string DateTime::ToString(std::string_view format, const CultureInfo& culture) const {
    const DateTimeFormatInfo& names = culture.dateTimeFormat;
    const DateTimeFormatInfo& invariant = CultureInfo::InvariantCulture().dateTimeFormat;
    std::string out;
    // Two or more characters are a custom pattern, one is a standard format and none means "G".
    if (format.size() > 1) {
        AppendCustom(out, *this, format, names);
        return out;
    }
    switch (format.empty() ? 'G' : format[0]) {
        case 'd':
            AppendCustom(out, *this, names.shortDatePattern, names);
            break;
        case 'D':
            AppendCustom(out, *this, names.longDatePattern, names);
            break;
        case 't':
            AppendCustom(out, *this, names.shortTimePattern, names);
            break;
        case 'T':
            AppendCustom(out, *this, names.longTimePattern, names);
            break;
        case 'f':
            AppendCustom(out, *this, names.longDatePattern + " " + names.shortTimePattern, names);
            break;
        case 'F':
            AppendCustom(out, *this, names.longDatePattern + " " + names.longTimePattern, names);
            break;
        case 'g':
            AppendCustom(out, *this, names.shortDatePattern + " " + names.shortTimePattern, names);
            break;
        case 'G':
            AppendCustom(out, *this, names.shortDatePattern + " " + names.longTimePattern, names);
            break;
        case 'M':
        case 'm':
            AppendCustom(out, *this, MonthDayPattern(culture), names);
            break;
        case 'Y':
        case 'y':
            AppendCustom(out, *this, YearMonthPattern(culture), names);
            break;
        case 's':
            // This form and u, o and r use the invariant names, so their text does not vary with
            // the culture.
            AppendCustom(out, *this, "yyyy'-'MM'-'dd'T'HH':'mm':'ss", invariant);
            break;
        case 'u':
            // Z here, and GMT under r, are literal text; the value is printed without conversion.
            AppendCustom(out, *this, "yyyy'-'MM'-'dd HH':'mm':'ss'Z'", invariant);
            break;
        case 'U':
            AppendCustom(out, ToUniversalTime(),
                         names.longDatePattern + " " + names.longTimePattern, names);
            break;
        case 'o':
        case 'O':
            AppendCustom(out, *this, "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK", invariant);
            break;
        case 'r':
        case 'R':
            AppendCustom(out, *this, "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'", invariant);
            break;
        default:
            BadFormat(format, "not a standard DateTime format");
    }
    return out;
}

std::string DateTime::ToXmlString() const {
    std::string out;
    // The run of F drops trailing zeros, and the dot with them for a whole second; half a second
    // reads ".5".
    AppendCustom(out, *this, "yyyy'-'MM'-'dd'T'HH':'mm':'ss.FFFFFFFK",
                 CultureInfo::InvariantCulture().dateTimeFormat);
    return out;
}

std::optional<DateTime> DateTime::ParseXml(std::string_view text) {
    return Parse(text, false);
}

std::optional<DateTime> DateTime::ParseIso8601(std::string_view text) {
    return Parse(text, true);
}

// Reads left to right and stops at the first mismatch. Parts are tested before DateToTicks and
// TimeToTicks see them, because those throw.
std::optional<DateTime> DateTime::Parse(std::string_view text, bool allowSpace) {
    while (!text.empty() && IsXmlSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsXmlSpace(text.back()))
        text.remove_suffix(1);
    Reader in(text);

    const auto year = in.Number(4);
    if (!year || !in.Take('-')) return std::nullopt;
    const auto month = in.Number(2);
    if (!month || !in.Take('-')) return std::nullopt;
    const auto day = in.Number(2);
    // DaysInMonth throws for a bad year or month, so it has to come last.
    if (!day || *year < 1 || *month < 1 || *month > 12 || *day < 1 ||
        *day > DaysInMonth(*year, *month))
        return std::nullopt;
    std::int64_t ticks = DateToTicks(*year, *month, *day);

    // The time may be missing, but once begun it needs hours, minutes and seconds.
    if (in.Take('T') || (allowSpace && in.Take(' '))) {
        const auto hour = in.Number(2);
        if (!hour || !in.Take(':')) return std::nullopt;
        const auto minute = in.Number(2);
        if (!minute || !in.Take(':')) return std::nullopt;
        const auto second = in.Number(2);
        if (!second || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
        ticks += TimeToTicks(*hour, *minute, *second, 0);
        if (in.Take('.')) {
            if (!in.Digit()) return std::nullopt;
            // Seven digits are ticks; an eighth rounds, any further ones are beyond precision.
            std::int64_t fraction = 0;
            int digits = 0;
            for (; in.Digit(); ++digits) {
                const int digit = in.TakeDigit();
                // ".12345675" gives 1234567, and the eighth digit raises it to 1234568;
                // ".99999999" rounds up to a full 10000000 ticks and carries into the next second.
                if (digits < 7) {
                    fraction = fraction * 10 + digit;
                } else if (digits == 7 && digit >= 5) {
                    ++fraction;
                }
            }
            // ".5" has one digit, so 5 * 1000000 gives 5000000 ticks.
            if (digits < 7) fraction *= PowersOfTen[7 - digits];
            ticks += fraction;
            // Only the rounding carry at the very end of year 9999 can exceed the range here.
            if (ticks > MaxTicks) return std::nullopt;
        }
    }

    if (in.AtEnd()) return DateTime(ticks, DateTimeKind::Unspecified, false);
    if (in.Take('Z')) {
        if (!in.AtEnd()) return std::nullopt;
        return DateTime(ticks, DateTimeKind::Utc, false);
    }
    // Noted before Take moves past the sign.
    const bool west = in.Peek('-');
    if (!in.Take('+') && !in.Take('-')) return std::nullopt;
    const auto offsetHours = in.Number(2);
    if (!offsetHours || !in.Take(':')) return std::nullopt;
    const auto offsetMinutes = in.Number(2);
    // Offsets run up to 14:00 either way, and nothing may follow them.
    if (!offsetMinutes || !in.AtEnd() || *offsetMinutes > 59 || *offsetHours > 14 ||
        (*offsetHours == 14 && *offsetMinutes != 0))
        return std::nullopt;
    // 01:00 with offset +01:00 is 00:00 UTC, so the offset is subtracted.
    const std::int64_t offset =
        (*offsetHours * TimeSpan::TicksPerHour + *offsetMinutes * TimeSpan::TicksPerMinute) *
        (west ? -1 : 1);
    // Near either end of the range the instant may fall outside it while its local time does
    // not, so the conversion is done here rather than through a UTC DateTime.
    const std::int64_t utc = ticks - offset;
    // The result shows the device zone's time; the offset in the text is not kept.
    const std::int64_t local = utc + TimeZone::LocalOffsetAtUtc(utc).Ticks();
    return DateTime(Clamp(local), DateTimeKind::Local, TimeZone::IsFirstOfRepeatedLocalTime(utc));
}

}  // namespace Quillmere

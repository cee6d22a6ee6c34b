#pragma once
// A calendar moment: 100 ns ticks since 0001-01-01 00:00:00 of the proleptic Gregorian
// calendar, tagged UTC, local or unspecified. Arithmetic works on the ticks alone and keeps the
// kind; the device's time zone is consulted only by the conversions and by the text forms that
// carry an offset. Comparisons look at the ticks only, so a UTC and a local value of the same
// digits compare equal.
//
// Order below: construction, components, arithmetic, clock and time-zone conversion, text.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "src/util/TimeSpan.h"

namespace Quillmere {

struct CultureInfo;

enum class DateTimeKind : std::uint8_t { Unspecified, Utc, Local };

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
public:
    static constexpr std::int64_t MaxTicks =
        3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    static const DateTime MinValue;
    static const DateTime MaxValue;
    static const DateTime UnixEpoch;  // UTC

    constexpr DateTime() = default;
    // Components out of range throw std::out_of_range naming the offending value.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime SpecifyKind(DateTime value, DateTimeKind kind);

    static int DaysInMonth(int year, int month);
    static bool IsLeapYear(int year);

    std::int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return int(ticks_ / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return int(ticks_ / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return int(ticks_ / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return int(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
    Quillmere::DayOfWeek DayOfWeek() const;
    int DayOfYear() const;
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

    // Results outside MinValue..MaxValue throw std::out_of_range. The double overloads round to
    // the nearest millisecond, half away from zero.
    DateTime Add(TimeSpan value) const;
    DateTime AddTicks(std::int64_t value) const;
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    // The day is clamped to the length of the target month (Jan 31 + 1 month is Feb 28 or 29).
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;
    DateTime Subtract(TimeSpan value) const;
    TimeSpan Subtract(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }

    DateTime& operator+=(TimeSpan value) { return *this = Add(value); }
    DateTime& operator-=(TimeSpan value) { return *this = Subtract(value); }
    friend DateTime operator+(DateTime d, TimeSpan t) { return d.Add(t); }
    friend DateTime operator-(DateTime d, TimeSpan t) { return d.Subtract(t); }
    friend TimeSpan operator-(DateTime a, DateTime b) { return a.Subtract(b); }
    friend bool operator==(DateTime a, DateTime b) { return a.ticks_ == b.ticks_; }
    friend std::strong_ordering operator<=>(DateTime a, DateTime b) {
        return a.ticks_ <=> b.ticks_;
    }

    static DateTime UtcNow();
    static DateTime Now();
    static DateTime Today();

    // Through the device's time zone. Unspecified values count as local for ToUniversalTime and as
    // UTC for ToLocalTime; results beyond the range are clamped to MinValue or MaxValue.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;
    // The offset of this moment from UTC: zero for UTC values, the local zone's otherwise.
    TimeSpan UtcOffset() const;

    // Whole seconds since 1970-01-01 UTC, rounded down. Local and unspecified values are first
    // converted from local time, so DateTime(1970, 1, 1) without a kind is not zero east of UTC.
    static DateTime FromUnixSeconds(std::int64_t seconds);  // UTC; throws std::out_of_range
    std::int64_t ToUnixSeconds() const;

    // The general "G" form of the current culture.
    std::string ToString() const;
    // Standard formats d D t T f F g G M m Y y s u U o O r R, or a custom pattern. An unknown
    // standard format, an over-long fraction, an unterminated quote or a dangling '%' or '\'
    // throws FormatException.
    std::string ToString(std::string_view format) const;
    std::string ToString(std::string_view format, const CultureInfo& culture) const;

    // The XML schema form saves use: "2024-01-01T00:00:00Z", "2024-01-01T01:00:00.5+01:00",
    // "2024-01-01T12:00:00" for UTC, local and unspecified values; fraction digits only as needed.
    std::string ToXmlString() const;
    // Reads an XML schema dateTime (or date). "Z" gives UTC, no suffix unspecified, an offset a
    // local time converted from that offset. Anything malformed or out of range gives nothing.
    static std::optional<DateTime> ParseXml(std::string_view text);
    // The same forms, with a space also accepted between date and time.
    static std::optional<DateTime> ParseIso8601(std::string_view text);

private:
    constexpr DateTime(std::int64_t ticks, DateTimeKind kind, bool firstOccurrence)
        : ticks_(ticks), kind_(kind), firstOccurrence_(firstOccurrence) {}
    DateTime WithTicks(std::int64_t ticks) const;
    static std::optional<DateTime> Parse(std::string_view text, bool allowSpace);

    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
    // A local value converted from UTC inside the hour repeated when clocks go back remembers
    // which occurrence it is, so that converting back yields the same instant.
    bool firstOccurrence_ = false;
};

inline constexpr DateTime DateTime::MinValue{0, DateTimeKind::Unspecified, false};
inline constexpr DateTime DateTime::MaxValue{DateTime::MaxTicks, DateTimeKind::Unspecified, false};
inline constexpr DateTime DateTime::UnixEpoch{DateTime::UnixEpochTicks, DateTimeKind::Utc, false};

}  // namespace Quillmere

#pragma once
// The two cultures text formatting knows: the invariant culture and en-US. They differ in their
// date and time patterns (and in a few number symbols); everything else is shared.

#include <array>
#include <string>

namespace Quillmere {

struct NumberFormatInfo {
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    std::string negativeSign = "-";
    std::string positiveSign = "+";
    std::string percentSymbol = "%";
    std::string perMilleSymbol = "\u2030";
    std::string nanSymbol = "NaN";
    std::string positiveInfinitySymbol = "Infinity";
    std::string negativeInfinitySymbol = "-Infinity";
};

struct DateTimeFormatInfo {
    std::array<std::string, 12> monthNames;
    std::array<std::string, 12> abbreviatedMonthNames;
    std::array<std::string, 7> dayNames;  // Sunday first
    std::array<std::string, 7> abbreviatedDayNames;
    std::string amDesignator;
    std::string pmDesignator;
    std::string shortDatePattern;  // "d"
    std::string longDatePattern;   // "D"
    std::string shortTimePattern;  // "t"
    std::string longTimePattern;   // "T"
    std::string dateSeparator = "/";
    std::string timeSeparator = ":";
};

struct CultureInfo {
    std::string name;  // "" for the invariant culture, "en-US"
    NumberFormatInfo numberFormat;
    DateTimeFormatInfo dateTimeFormat;

    static const CultureInfo& InvariantCulture();
    static const CultureInfo& EnUS();
    // The culture formatting uses when none is named; the invariant culture unless changed. Only a
    // reference is kept, so a culture made by the caller must outlive its time as the current one.
    static const CultureInfo& CurrentCulture();
    static void SetCurrentCulture(const CultureInfo& culture);
};

}  // namespace Quillmere

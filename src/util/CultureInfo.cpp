/*
 * Supplies two fixed cultures, invariant and en-US, and a process-wide pointer to the current one.
 * Both are built on first use from the same English names and differ in their patterns. Readers
 * follow the pointer without a lock, so switching culture is one atomic store.
 */
#include "src/util/CultureInfo.h"

#include <atomic>

namespace Quillmere {

namespace {

// Leaves the four date and time patterns for the caller to set. The lists rely on their order:
// months from January, days from Sunday.
DateTimeFormatInfo EnglishNames() {
    DateTimeFormatInfo info;
    info.monthNames = {"January", "February", "March",     "April",   "May",      "June",
                       "July",    "August",   "September", "October", "November", "December"};
    info.abbreviatedMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    info.dayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    info.abbreviatedDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    info.amDesignator = "AM";
    info.pmDesignator = "PM";
    return info;
}

CultureInfo MakeInvariant() {
    CultureInfo culture;
    culture.dateTimeFormat = EnglishNames();
    culture.dateTimeFormat.shortDatePattern = "MM/dd/yyyy";
    culture.dateTimeFormat.longDatePattern = "dddd, dd MMMM yyyy";
    // HH is the 24-hour form and h with tt the 12-hour one: five past nine in the evening is 21:05
    // here and 9:05 PM in en-US.
    culture.dateTimeFormat.shortTimePattern = "HH:mm";
    culture.dateTimeFormat.longTimePattern = "HH:mm:ss";
    return culture;
}

// Numbers in en-US read exactly as in the invariant culture; only the date and time patterns
// differ.
CultureInfo MakeEnUS() {
    CultureInfo culture;
    culture.name = "en-US";
    culture.dateTimeFormat = EnglishNames();
    culture.dateTimeFormat.shortDatePattern = "M/d/yyyy";
    culture.dateTimeFormat.longDatePattern = "dddd, MMMM d, yyyy";
    culture.dateTimeFormat.shortTimePattern = "h:mm tt";
    culture.dateTimeFormat.longTimePattern = "h:mm:ss tt";
    return culture;
}

std::atomic<const CultureInfo*>& CurrentSlot() {
    // Starts at the invariant culture, so the pointer is never null.
    static std::atomic<const CultureInfo*> current{&CultureInfo::InvariantCulture()};
    return current;
}

}  // namespace

const CultureInfo& CultureInfo::InvariantCulture() {
    static const CultureInfo culture = MakeInvariant();
    return culture;
}

const CultureInfo& CultureInfo::EnUS() {
    static const CultureInfo culture = MakeEnUS();
    return culture;
}

const CultureInfo& CultureInfo::CurrentCulture() {
    return *CurrentSlot().load(std::memory_order_acquire);
}

void CultureInfo::SetCurrentCulture(const CultureInfo& culture) {
    // Only the address is stored, so the culture must outlive its use as the current one. The
    // release pairs with the acquire in CurrentCulture, letting a reader on another thread see the
    // culture fully built.
    CurrentSlot().store(&culture, std::memory_order_release);
}

}  // namespace Quillmere

/*
 * Writes one stored argument as text. `kind_` records which union member the constructor filled,
 * so the switch must read just that member. Numbers go on to NumberFormatter, objects to the
 * writer stored with them, and enumerations to AppendEnumeration, which tries the name before the
 * number.
 */
#include "src/util/FormatArg.h"

namespace Quillmere {

void FormatArg::AppendTo(std::string& out, std::string_view format,
                         const CultureInfo& culture) const {
    switch (kind_) {
        case Kind::Signed:
            // Signed values were sign-extended into `bits`, so the cast gives back the original
            // number, and `width_` carries the type's size in bytes, which the 64-bit form has
            // lost.
            NumberFormatter::AppendSigned(out, static_cast<std::int64_t>(value_.bits), width_,
                                          format, culture);
            return;
        case Kind::Unsigned:
            NumberFormatter::AppendUnsigned(out, value_.bits, width_, format, culture);
            return;
        case Kind::Single:
            NumberFormatter::AppendSingle(out, value_.f, format, culture);
            return;
        case Kind::Double:
            NumberFormatter::AppendDouble(out, value_.d, format, culture);
            return;
        case Kind::Boolean:
            out += value_.b ? "True" : "False";
            return;
        case Kind::Character:
            out += value_.c;
            return;
        case Kind::Text:
            out.append(value_.text.data, value_.text.size);
            return;
        case Kind::Enumeration:
            AppendEnumeration(out, format, culture);
            return;
        case Kind::Object:
            // The stored function was instantiated for the object's own type, so it can cast the
            // untyped pointer back. It reads the caller's object, which must still be alive.
            value_.object.append(out, value_.object.value, format, culture);
            return;
    }
}

// An enumeration takes the formats .NET gives it: G or F (the name, else the number), D (the
// number) and X (hexadecimal over the full width of its type).
void FormatArg::AppendEnumeration(std::string& out, std::string_view format,
                                  const CultureInfo& culture) const {
    // An empty format means G. A longer one, such as "D2", becomes '\0' and ends in the exception
    // below.
    const char letter = format.size() == 1 ? format[0] : format.empty() ? 'G' : '\0';
    const std::uint64_t bits = value_.enumeration.bits;
    switch (letter) {
        case 'G':
        case 'g':
        case 'F':
        case 'f':
            // The namer is null when the type has no FormatEnumName, and it returns false without
            // writing when the name is empty; both cases fall through to the number.
            if (value_.enumeration.name && value_.enumeration.name(out, bits)) return;
            [[fallthrough]];
        case 'D':
        case 'd':
            // The same bits read differently by sign: -1 is stored as all ones and would print as
            // 18446744073709551615 if taken as unsigned.
            if (enumSigned_)
                NumberFormatter::AppendSigned(out, static_cast<std::int64_t>(bits), width_, {},
                                              culture);
            else
                NumberFormatter::AppendUnsigned(out, bits, width_, {}, culture);
            return;
        case 'X':
        case 'x': {
            // Two digits per byte, so the value 10 gives "0A" for a one-byte type and "0000000A"
            // for a four-byte one. A lower-case x picks the same upper-case formats.
            const std::string_view hex = width_ == 1   ? "X2"
                                         : width_ == 2 ? "X4"
                                         : width_ == 4 ? "X8"
                                                       : "X16";
            NumberFormatter::AppendUnsigned(out, bits, width_, hex, culture);
            return;
        }
        default:
            throw FormatException(
                "Format string can be only \"G\", \"g\", \"X\", \"x\", \"F\", \"f\", \"D\" or "
                "\"d\".");
    }
}

}  // namespace Quillmere

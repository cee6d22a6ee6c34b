/*
 * Turns a mantissa and a decimal exponent into short text with a suffix for the power of a
 * thousand. Both notations split the exponent by 3: the quotient picks the suffix and the
 * remainder is multiplied into the mantissa, while exponents below 3 give a plain number. The
 * letter notation cuts its digits, the short form lets the format round them. The name table is a
 * separate path, read through GetExponent, and its abbreviations differ from the suffixes used
 * here after "T".
 */
#include "src/numbers/Exponent.h"

#include <cmath>
#include <stdexcept>

#include "src/util/Format.h"

namespace Quillmere {

namespace {

constexpr int kLettersInAlphabet = 26;
// The index of "zz": 26 single letters and 676 pairs make 702 names, numbered from 0 to 701.
constexpr int kLastEasyExponent = kLettersInAlphabet * kLettersInAlphabet + kLettersInAlphabet - 1;

// The letter notation's three places and five characters.
constexpr int kKeptPlaces = 3;
constexpr std::size_t kKeptCharacters = 5;

}  // namespace

// The order is part of the contract: GetExponent uses exponent / 3 as the index without looking at
// the digits field, so entries have to stay in steps of three with no gap.
const std::array<Exponent::ExponentName, 104> Exponent::Exponents = {{
    {0, "", ""},
    {3, "K", "Thousand"},
    {6, "M", "Million"},
    {9, "B", "Billion"},
    {12, "T", "Trillion"},
    {15, "Qn", "Quadrillion"},
    {18, "Qt", "Quintillion"},
    {21, "Sx", "Sextillion"},
    {24, "Sp", "Septillion"},
    {27, "Oc", "Octillion"},
    {30, "No", "Nonillion"},
    {33, "Dc", "Decillion"},
    {36, "Und", "Undecillion"},
    {39, "Dud", "Duodecillion"},
    {42, "Trd", "Tredecillion"},
    {45, "Qtd", "Quattuordecillion"},
    {48, "Qnd", "Quindecillion"},
    {51, "Sxd", "Sexdecillion"},
    {54, "Spd", "Septendecillion"},
    {57, "Ocd", "Octodecillion"},
    {60, "Nod", "Novendecillion"},
    {63, "Vig", "Vigintillion"},
    {66, "Unv", "Unvigintillion"},
    {69, "Duv", "Duovigintillion"},
    {72, "Trv", "Trevigintillion"},
    {75, "Qtv", "Quattuorvigintillion"},
    {78, "Qnv", "Quinquavigintillion"},
    {81, "Sxv", "Sexvigintillion"},
    {84, "Spv", "Septemvigintillion"},
    {87, "Ocv", "Octovigintillion"},
    {90, "Nov", "Novemvigintillion"},
    {93, "Trg", "Trigintillion"},
    {96, "Unt", "Untrigintillion"},
    {99, "Dut", "Duotrigintillion"},
    {102, "Trt", "Tretrigintillion"},
    {105, "Qtt", "Quattuortrigintillion"},
    {108, "Qnt", "Quinquatrigintillion"},
    {111, "Sxt", "Sextrigintillion"},
    {114, "Spt", "Septentrigintillion"},
    {117, "Oct", "Octotrigintillion"},
    {120, "Nvt", "Noventrigintillion"},
    {123, "Qug", "Quadragintillion"},
    {126, "Unq", "Unquadragintillion"},
    {129, "Duq", "Duoquadragintillion"},
    {132, "Trq", "Trequadragintillion"},
    {135, "Qtq", "Quattuorquadragintillion"},
    {138, "Qnq", "Quinquaquadragintillion"},
    {141, "Sxq", "Sexquadragintillion"},
    {144, "Spq", "Septenquadragintillion"},
    {147, "Ocq", "Octoquadragintillion"},
    {150, "Nvq", "Novenquadragintillion"},
    {153, "Qng", "Quinquagintillion"},
    {156, "Unu", "Unquinquagintillion"},
    {159, "Duu", "Duoquinquagintillion"},
    {162, "Tru", "Trequinquagintillion"},
    {165, "Qtu", "Quattuorquinquagintillion"},
    {168, "Qnu", "Quinquaquinquagintillion"},
    {171, "Sxu", "Sexquinquagintillion"},
    {174, "Spu", "Septenquinquagintillion"},
    {177, "Ocu", "Octoquinquagintillion"},
    {180, "Nvu", "Novenquinquagintillion"},
    {183, "Sxg", "Sexagintillion"},
    {186, "Uns", "Unsexagintillion"},
    {189, "Dus", "Duosexagintillio"},
    {192, "Trs", "Tresexagintillion"},
    {195, "Qts", "Quattuorsexagintillion"},
    {198, "Qns", "Quinquasexagintillion"},
    {201, "Sxs", "Sexsexagintillion"},
    {204, "Sps", "Septensexagintillion"},
    {207, "Ocs", "Octosexagintillion"},
    {210, "Nvs", "Novensexagintillion"},
    {213, "Seg", "Septuagintillion"},
    {216, "Unp", "Unseptuagintillion"},
    {219, "Dup", "Duoseptuagintillion"},
    {222, "Trp", "Treseptuagintillion"},
    {225, "Qtp", "Quattuorseptuagintillion"},
    {228, "Qnp", "Quinquaseptuagintillion"},
    {231, "Sxp", "Sexseptuagintillion"},
    {234, "Spp", "Septenseptuagintillion"},
    {237, "Ocp", "Octoseptuagintillion"},
    {240, "Nvp", "Novenseptuagintillion"},
    {243, "Ocg", "Octogintillion"},
    {246, "Uno", "Unoctogintillion"},
    {249, "Duo", "Duooctogintillion"},
    {252, "Tro", "Treoctogintillion"},
    {255, "Qto", "Quattuoroctogintillion"},
    {258, "Qno", "Quinquaoctogintillion"},
    {261, "Sxo", "Sexoctogintillion"},
    {264, "Spo", "Septenoctogintillion"},
    {267, "Oco", "Octooctogintillion"},
    {270, "Nvo", "Novenoctogintillion"},
    {273, "Nog", "Nonagintillion"},
    {276, "Unn", "Unnonagintillion"},
    {279, "Dun", "Duononagintillion"},
    {282, "Trn", "Trenonagintillion"},
    {285, "Qtn", "Quattuornonagintillion"},
    {288, "Qnn", "Quinquanonagintillion"},
    {291, "Sxn", "Sexnonagintillion"},
    {294, "Spn", "Septennonagintillion"},
    {297, "Ocn", "Octononagintillion"},
    {300, "Nvn", "Novennonagintillion"},
    {303, "Cen", "Centillion"},
    {306, "Uncn", "Uncentillion"},
    {309, "Ducn", "Duocentillion"},
}};

const Exponent::ExponentName Exponent::Infinity = {999, ".INF", "Infinity"};

const Exponent::ExponentName& Exponent::GetExponent(int exponent) {
    if (exponent < 1) return Exponents[0];
    // Division rounds down, so exponent 7 yields the entry for 10^6; the caller's mantissa has to
    // carry the remaining factor of ten. Below 309 the index is at most 102 and stays inside the
    // table.
    if (exponent < ExponentMax) return Exponents[static_cast<std::size_t>(exponent / 3)];
    return Infinity;
}

std::string Exponent::GetEasyExponent(int i) {
    if (i < 0 || i > kLastEasyExponent)
        throw std::out_of_range("Exponent::GetEasyExponent: index " + std::to_string(i) +
                                " is outside 0 to " + std::to_string(kLastEasyExponent));
    if (i < kLettersInAlphabet) return std::string(1, GetBase26Letter(i));
    // The first letter is shifted by one because the single letters use up the first 26 indexes:
    // 26 gives 0 and 0, "aa"; 52 gives 1 and 0, "ba"; 701 gives 25 and 25, "zz".
    const char pair[2] = {GetBase26Letter(i / kLettersInAlphabet - 1),
                          GetBase26Letter(i % kLettersInAlphabet)};
    return std::string(pair, 2);
}

char Exponent::GetBase26Letter(int i) {
    return static_cast<char>('a' + i);
}

int Exponent::GetDigitCount(std::int64_t value) {
    // Zero and negative values have no usable logarithm, so they leave before it is taken.
    if (value < 1) return 0;
    return static_cast<int>(std::floor(std::log10(static_cast<float>(value)) + 1.0f));
}

std::string Exponent::StepSuffix(int step) {
    switch (step) {
        case 1:
            return "K";
        case 2:
            return "M";
        case 3:
            return "B";
        case 4:
            return "T";
        default:
            // Step 5 is index 0, "a". The letters end at step 706, so an exponent of 2121 or more
            // throws std::out_of_range from here. Step 0 would throw as well, which is why callers
            // return the bare text before asking for a suffix.
            return GetEasyExponent(step - 5);
    }
}

std::string Exponent::To_aa_Notation(double value, int exponential, std::string_view format) {
    return To_aa_Notation(value, exponential, format, CultureInfo::InvariantCulture());
}

std::string Exponent::To_aa_Notation(double value, int exponential, std::string_view format,
                                     const CultureInfo& formatProvider) {
    int step = 0;
    if (exponential < 3) {
        value *= std::pow(10.0, exponential);
    } else {
        step = exponential / 3;
        // 2.5 at exponent 7 is step 2 with one power left over, so it becomes 25 with "M".
        if (exponential % 3 > 0) value *= std::pow(10.0, exponential % 3);
    }
    // Cutting before formatting keeps the format from rounding up: 999.99999 becomes 999.999 here,
    // where four places would have rounded it to 1000.
    value = std::trunc(value * 1000.0) / 1000.0;
    std::string text = ToString(value, "0.####", formatProvider);
    // The decimal separator and a minus sign count towards the five characters, so 123.456 ends as
    // "123.4". Only places are lost as long as the scaled mantissa is below 1000.
    if (text.size() > kKeptCharacters) text.resize(kKeptCharacters);
    if (step == 0) return text;
    return Format(formatProvider, format, text, StepSuffix(step));
}

std::string Exponent::To_aa_Notation(const Decimal& value, int exponential,
                                     std::string_view format) {
    return To_aa_Notation(value, exponential, format, CultureInfo::InvariantCulture());
}

std::string Exponent::To_aa_Notation(const Decimal& value, int exponential, std::string_view format,
                                     const CultureInfo& formatProvider) {
    int step = 0;
    Decimal scaled = value;
    if (exponential < 3) {
        scaled = scaled.ScaledByPowerOfTen(exponential);
    } else {
        step = exponential / 3;
        scaled = scaled.ScaledByPowerOfTen(exponential % 3);
    }
    // The same cut on exact digits: 1.2346 at exponent 5 scales to 123.46, and the five-character
    // limit leaves "123.4" for step 1, "K".
    std::string text = scaled.Truncated(kKeptPlaces).ToString("0.####", formatProvider);
    if (text.size() > kKeptCharacters) text.resize(kKeptCharacters);
    if (step == 0) return text;
    return Format(formatProvider, format, text, StepSuffix(step));
}

std::string Exponent::GetExponentShort(std::int32_t aValue, int simpleBelowXdigits) {
    return GetExponentShort(static_cast<std::int64_t>(aValue), simpleBelowXdigits);
}

std::string Exponent::GetExponentShort(std::int64_t aValue, int simpleBelowXdigits) {
    // The "#,#" pattern has no required digit, so zero gets its text here.
    if (aValue == 0) return "0";
    const int digits = GetDigitCount(aValue);
    // A negative value counts 0 digits, so with any positive limit it is written out in grouped
    // digits, whatever its size.
    if (digits < simpleBelowXdigits) return ToString(aValue, "#,#", CultureInfo::EnUS());
    // Moves the point behind the first digit: 1234567 has 7 digits and becomes 1.234567 at
    // exponent 6. The digit count and this division start from the same rounded float, so
    // 999,999,999, counted as 10 digits, consistently becomes 1 at exponent 9.
    const float leading =
        static_cast<float>(aValue) / std::pow(10.0f, static_cast<float>(digits - 1));
    return GetExponentShort(leading, digits - 1, kShortFormat);
}

std::string Exponent::GetExponentShort(float value, int exponent, std::string_view format) {
    return GetExponentShort(value, exponent, format, CultureInfo::InvariantCulture());
}

std::string Exponent::GetExponentShort(float value, int exponent, std::string_view format,
                                       const CultureInfo& formatProvider) {
    if (exponent < 3) {
        value *= std::pow(10.0f, static_cast<float>(exponent));
        return ToString(value, "#.###", formatProvider);
    }
    // Brings the value into its step, so 1.5 at exponent 4 reads 15 with "K".
    if (exponent % 3 > 0) value *= std::pow(10.0f, static_cast<float>(exponent % 3));
    // The number goes in as finished text, so the pattern "#.###" decides its places; the default
    // format's width of 6 then pads it on the left.
    return Format(formatProvider, format, ToString(value, "#.###", formatProvider),
                  StepSuffix(exponent / 3));
}

}  // namespace Quillmere

/*
 * Checks how records declared with QUILL_RECORD turn into XML and back. The field list gives the
 * element names and their order in the written text, while reading finds fields by name in
 * whatever order they come. The first half compares written text with exact strings and reads it
 * back, covering optional fields, lists, nested records, enums and floating-point digits. The
 * second half feeds hand-written XML to the reader to fix which value texts it accepts, which
 * top-level element it picks and which input it refuses. Refused input raises XmlReadError,
 * whereas input without a matching element just reports that nothing was read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/persistence/XmlUtility.h"
#include "src/util/DateTime.h"
#include "src/util/Record.h"
#include "tests/src/persistence/XmlText.h"

namespace Quillmere {
namespace {

// Nameless stands for a value without a text form: FormatEnumName returns null for it and
// ParseEnumName cannot produce it.
enum class Mood { Calm, Angry, Nameless };

// A null result means the value has no name, and writing such a record then throws
// std::invalid_argument.
const char* FormatEnumName(Mood mood) {
    switch (mood) {
        case Mood::Calm:
            return "Calm";
        case Mood::Angry:
            return "Angry";
        default:
            return nullptr;
    }
}

// Matching is exact and case-sensitive, so "calm" is refused. On failure mood keeps its earlier
// value.
bool ParseEnumName(std::string_view text, Mood& mood) {
    if (text == "Calm")
        mood = Mood::Calm;
    else if (text == "Angry")
        mood = Mood::Angry;
    else
        return false;
    return true;
}

// Supplies the element name for enum entries in a list, as in <Mood>Calm</Mood>. The argument is
// there for overload selection and its value is ignored.
std::string_view EnumTypeName(Mood) {
    return "Mood";
}

struct SaveDataWrapper {
    // Tells a missing text from an empty one: nullopt writes no element, while an empty string
    // writes <data />.
    std::optional<std::string> data;
    int version = 0;
    QUILL_RECORD(SaveDataWrapper, data, version)
    friend bool operator==(const SaveDataWrapper&, const SaveDataWrapper&) = default;
};

struct Point {
    int x = 0;
    int y = 0;
    QUILL_RECORD(Point, x, y)
    friend bool operator==(const Point&, const Point&) = default;
};

// Gathers the supported field types in one record, as single values, optionals and lists. A new
// field also has to go into the QUILL_RECORD list and into the expected texts below, in the same
// position.
struct Everything {
    std::string name;
    std::optional<std::string> note;
    bool flag = false;
    int count = 0;
    std::int64_t big = 0;
    float ratio = 0;
    double precise = 0;
    DateTime when;
    Mood mood = Mood::Calm;
    Point origin;
    std::optional<Point> extra;
    std::vector<std::string> tags;
    std::vector<int> numbers;
    // std::vector<bool> yields proxy objects instead of references to bool, so code that handles
    // list entries by reference does not automatically work for it.
    std::vector<bool> switches;
    std::vector<std::int64_t> longs;
    std::vector<float> floats;
    std::vector<double> doubles;
    std::vector<DateTime> dates;
    std::vector<Mood> moods;
    std::vector<Point> points;
    // Absent and empty are different states here: nullopt leaves the element out, while an empty
    // vector writes <maybe />.
    std::optional<std::vector<int>> maybe;
    QUILL_RECORD(Everything, name, note, flag, count, big, ratio, precise, when, mood, origin,
                 extra, tags, numbers, switches, longs, floats, doubles, dates, moods, points,
                 maybe)
    friend bool operator==(const Everything&, const Everything&) = default;
};

struct Scalars {
    float f = 0;
    double d = 0;
    QUILL_RECORD(Scalars, f, d)
};

struct Text {
    std::string text;
    QUILL_RECORD(Text, text)
};

using test::kBom;

using test::Read;
using test::Xml;

// Gives the fields values that are easy to get wrong in text form. The field extra stays unset on
// purpose of the expected text, which has no element for it.
Everything FilledEverything() {
    Everything e;
    e.name = "Quill & <Mere>";
    e.note = "";
    e.flag = true;
    e.count = -42;
    // This is 2^53 + 1, which a double cannot hold. A conversion that went through double would
    // give a number ending in 992.
    e.big = 9'007'199'254'740'993;
    e.ratio = 0.1f;
    e.precise = 0.1;
    // The 600 milliseconds are written as .6, without trailing zeros, and the Utc kind adds the Z.
    e.when = DateTime(2024, 1, 2, 3, 4, 5, 600, DateTimeKind::Utc);
    e.mood = Mood::Angry;
    e.origin = {3, -4};
    e.tags = {"a", "", "c d"};
    e.numbers = {1, 2};
    e.switches = {true, false};
    e.longs = {-1};
    e.floats = {3.4028235e38f};
    e.doubles = {1e16};
    // Has no kind given, so its text carries no zone suffix and reads back as Unspecified.
    e.dates = {DateTime(2000, 2, 29)};
    e.moods = {Mood::Calm, Mood::Angry};
    e.points = {{1, 2}};
    e.maybe = std::vector<int>{};
    return e;
}

TEST(XmlRecord, EnvelopeIsWrittenInTheExactSaveForm) {
    struct Case {
        SaveDataWrapper value;
        std::string expected;
    };
    // Element text escapes the ampersand and the angle brackets, while quotes, apostrophes and
    // tabs stay as they are. This differs from attribute values, where a double quote and a tab
    // are escaped.
    const std::vector<Case> cases = {
        {{"abc", 1},
         "<SaveDataWrapper>\n\t<data>abc</data>\n\t<version>1</version>\n</SaveDataWrapper>"},
        {{std::nullopt, 0}, "<SaveDataWrapper>\n\t<version>0</version>\n</SaveDataWrapper>"},
        {{"", -3}, "<SaveDataWrapper>\n\t<data />\n\t<version>-3</version>\n</SaveDataWrapper>"},
        {{"a&b<c>\"d'\te", 2},
         "<SaveDataWrapper>\n\t<data>a&amp;b&lt;c&gt;\"d'\te</data>\n\t<version>2</version>\n"
         "</SaveDataWrapper>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(Xml(c.value), kBom + c.expected);
        EXPECT_EQ(Read<SaveDataWrapper>(Xml(c.value)), c.value);
    }
}

TEST(XmlRecord, EveryFieldTypeHasItsStandardForm) {
    const std::string expected =
        "<Everything>\n"
        "\t<name>Quill &amp; &lt;Mere&gt;</name>\n"
        "\t<note />\n"
        "\t<flag>true</flag>\n"
        "\t<count>-42</count>\n"
        "\t<big>9007199254740993</big>\n"
        "\t<ratio>0.1</ratio>\n"
        "\t<precise>0.1</precise>\n"
        "\t<when>2024-01-02T03:04:05.6Z</when>\n"
        "\t<mood>Angry</mood>\n"
        "\t<origin>\n\t\t<x>3</x>\n\t\t<y>-4</y>\n\t</origin>\n"
        "\t<tags>\n\t\t<string>a</string>\n\t\t<string />\n\t\t<string>c d</string>\n\t</tags>\n"
        "\t<numbers>\n\t\t<int>1</int>\n\t\t<int>2</int>\n\t</numbers>\n"
        "\t<switches>\n\t\t<boolean>true</boolean>\n\t\t<boolean>false</boolean>\n\t</switches>\n"
        "\t<longs>\n\t\t<long>-1</long>\n\t</longs>\n"
        "\t<floats>\n\t\t<float>3.40282347E+38</float>\n\t</floats>\n"
        "\t<doubles>\n\t\t<double>1E+16</double>\n\t</doubles>\n"
        "\t<dates>\n\t\t<dateTime>2000-02-29T00:00:00</dateTime>\n\t</dates>\n"
        "\t<moods>\n\t\t<Mood>Calm</Mood>\n\t\t<Mood>Angry</Mood>\n\t</moods>\n"
        "\t<points>\n\t\t<Point>\n\t\t\t<x>1</x>\n\t\t\t<y>2</y>\n\t\t</Point>\n\t</points>\n"
        "\t<maybe />\n"
        "</Everything>";
    const Everything e = FilledEverything();
    EXPECT_EQ(Xml(e), kBom + expected);

    const std::optional<Everything> back = Read<Everything>(Xml(e));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, e);
    // The kind is checked on its own because it depends on the suffix alone: Z gives Utc, no
    // suffix gives Unspecified.
    EXPECT_EQ(back->when.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(back->dates.at(0).Kind(), DateTimeKind::Unspecified);

    // The three optional fields are missing altogether. An empty string and empty lists still
    // write a self-closing element, and numbers, flags and dates write their default values.
    const std::string defaults =
        "<Everything>\n\t<name />\n\t<flag>false</flag>\n\t<count>0</count>\n\t<big>0</big>\n"
        "\t<ratio>0</ratio>\n\t<precise>0</precise>\n\t<when>0001-01-01T00:00:00</when>\n"
        "\t<mood>Calm</mood>\n\t<origin>\n\t\t<x>0</x>\n\t\t<y>0</y>\n\t</origin>\n\t<tags />\n"
        "\t<numbers />\n\t<switches />\n\t<longs />\n\t<floats />\n\t<doubles />\n\t<dates />\n"
        "\t<moods />\n\t<points />\n</Everything>";
    EXPECT_EQ(Xml(Everything{}), kBom + defaults);
    EXPECT_EQ(Read<Everything>(Xml(Everything{})), Everything{});
}

// The round-trip form: 15 significant digits (a float: 7) when they read back as the value, 17
// (9) when not; a negative zero keeps its sign.
TEST(XmlRecord, FloatsAreWrittenInTheirRoundTripForm) {
    struct Case {
        float f;
        double d;
        const char* fText;
        const char* dText;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // One third as a double shows the choice of length: 0.333333333333333 reads back as a
    // different value, so 17 digits are written. 1e23 reads back from its short form and stays
    // 1E+23. The float 16777216 has eight digits, so seven would round it, and the nine-digit form
    // gives it in full.
    const std::vector<Case> cases = {
        {0.1f, 0.1, "0.1", "0.1"},
        {3.4028235e38f, 1.7976931348623157e308, "3.40282347E+38", "1.7976931348623157E+308"},
        {1e-45f, 5e-324, "1.401298E-45", "4.94065645841247E-324"},
        {16777216.0f, 123456789012345680.0, "16777216", "1.2345678901234568E+17"},
        {-2.5f, 1.0 / 3.0, "-2.5", "0.33333333333333331"},
        {3.1415927f, 4.483333333333333, "3.14159274", "4.4833333333333334"},
        {1.0f / 3.0f, 1e23, "0.333333343", "1E+23"},
        {-0.0f, -0.0, "-0", "-0"},
        {inf, -double(inf), "INF", "-INF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fText);
        const std::string xml = Xml(Scalars{c.f, c.d});
        EXPECT_EQ(xml, kBom + "<Scalars>\n\t<f>" + c.fText + "</f>\n\t<d>" + c.dText +
                           "</d>\n</Scalars>");
        const std::optional<Scalars> back = Read<Scalars>(xml);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->f, c.f);
        // Zero and negative zero compare equal, so the sign bit needs its own check.
        EXPECT_EQ(std::signbit(back->f), std::signbit(c.f));
        EXPECT_EQ(back->d, c.d);
        EXPECT_EQ(std::signbit(back->d), std::signbit(c.d));
    }
    // NaN is unequal to itself, so it cannot go through the table's equality checks and is tested
    // with isnan.
    const std::string nan = Xml(Scalars{std::nanf(""), std::nan("")});
    EXPECT_EQ(nan, kBom + "<Scalars>\n\t<f>NaN</f>\n\t<d>NaN</d>\n</Scalars>");
    EXPECT_TRUE(std::isnan(Read<Scalars>(nan)->f));
}

TEST(XmlRecord, LineBreaksAndControlCharactersInText) {
    struct Case {
        std::string text;
        std::string written;
        std::string readBack;
    };
    // A carriage return with a newline becomes one newline, and so does a lone carriage return.
    // The bell character is written as a numeric reference and comes back intact, and text made up
    // of spaces is kept instead of being treated as layout.
    const std::vector<Case> cases = {
        {"a\nb", "a\nb", "a\nb"},
        // Line breaks are written as the new-line text, so carriage returns do not survive.
        {"a\r\nb\rc", "a\nb\nc", "a\nb\nc"},
        {"bell\x07", "bell&#x7;", "bell\x07"},
        {"  ", "  ", "  "},
        {"\xC3\xA9\xE2\x82\xAC", "\xC3\xA9\xE2\x82\xAC", "\xC3\xA9\xE2\x82\xAC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        const std::string xml = Xml(Text{c.text});
        EXPECT_EQ(xml, kBom + "<Text>\n\t<text>" + c.written + "</text>\n</Text>");
        const std::optional<Text> back = Read<Text>(xml);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->text, c.readBack);
    }
}

TEST(XmlRecord, ValuesThatHaveNoXmlFormFailTheWrite) {
    Bytes bytes;
    // The DOM keeps zero-terminated text: a NUL must not silently cut the value short.
    EXPECT_THROW(XmlUtility::ObjectToXMLStream(Text{std::string("ab\0cd", 5)}, bytes),
                 std::invalid_argument);
    // The other fields have valid defaults, so the enum without a name is what makes this write
    // fail.
    Everything nameless;
    nameless.mood = Mood::Nameless;
    EXPECT_THROW(XmlUtility::ObjectToXMLStream(nameless, bytes), std::invalid_argument);
}

TEST(XmlReading, ValueTextsAreReadAsTheStandardReaderDoes) {
    struct Case {
        const char* field;
        const char* text;
        bool valid;
    };
    // Surrounding white space is accepted for numbers and flags, but an empty number is not.
    // Integers must fit their type: 2147483648 is one above the int maximum and fails.
    // Floating-point text may drop the digits on one side of the point, and 1e400 is valid
    // although it exceeds the range of double. Flag and enum names are case-sensitive, and a text
    // field cannot contain elements.
    const std::vector<Case> cases = {
        {"count", " 42 ", true},
        {"count", "+7", true},
        {"count", "-2147483648", true},
        {"count", "2147483648", false},
        {"count", "", false},
        {"count", "1.0", false},
        {"count", "0x1", false},
        {"big", "-9223372036854775808", true},
        {"big", "9223372036854775808", false},
        {"flag", "1", true},
        {"flag", " false ", true},
        {"flag", "True", false},
        {"flag", "yes", false},
        {"ratio", " 1.5 ", true},
        {"ratio", ".5", true},
        {"ratio", "5.", true},
        {"ratio", "-1E-3", true},
        {"ratio", "1e", false},
        {"ratio", "1,5", false},
        {"ratio", "--1", false},
        {"ratio", "inf", false},
        {"precise", "1e400", true},
        {"precise", "Infinity", true},
        {"when", "2024-01-01T00:00:00Z", true},
        {"when", "yesterday", false},
        {"mood", "Calm", true},
        {"mood", "calm", false},
        {"origin", "<x>1</x>", true},
        {"name", "<b>bold</b>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + "=" + c.text);
        // Gives a single field and leaves out the rest, which also shows that missing fields are
        // no error.
        const std::string xml = std::string("<Everything><") + c.field + ">" + c.text + "</" +
                                c.field + "></Everything>";
        if (c.valid)
            EXPECT_TRUE(Read<Everything>(xml));
        else
            EXPECT_THROW(Read<Everything>(xml), XmlReadError);
    }
    // The table above checks acceptance alone; this confirms the resulting values. The double that
    // is too large becomes infinity, and the smallest 64-bit integer arrives exactly.
    const std::optional<Everything> e = Read<Everything>(
        "<Everything><count> 42 </count><flag>1</flag><ratio>.5</ratio>"
        "<precise>1e400</precise><big>-9223372036854775808</big></Everything>");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->count, 42);
    EXPECT_TRUE(e->flag);
    EXPECT_EQ(e->ratio, 0.5f);
    EXPECT_EQ(e->precise, std::numeric_limits<double>::infinity());
    EXPECT_EQ(e->big, std::numeric_limits<std::int64_t>::min());
}

TEST(XmlReading, FieldsInAnyOrderUnknownElementsIgnoredFirstOccurrenceWins) {
    const std::optional<Everything> e = Read<Everything>(
        "<Everything lang=\"en\">\n"
        "  <!-- written by hand -->\n"
        "  <numbers><int>5</int><other>9</other><int>6</int></numbers>\n"
        "  <count>1</count>\n"
        "  <unknown><count>7</count></unknown>\n"
        "  <count>2</count>\n"
        "  <origin><y>8</y></origin>\n"
        "  <note><![CDATA[<raw> & ]]>tail</note>\n"
        "  <name>&#x41;&#66;&lt;&apos;&quot;&amp;</name>\n"
        "  <extra xmlns=\"urn:other\"><x>1</x></extra>\n"
        "</Everything>");
    ASSERT_TRUE(e);
    // The value 1 comes from the first count directly below the root. The later 2 is ignored, and
    // the 7 belongs to an unknown element whose content is skipped.
    EXPECT_EQ(e->count, 1);
    // The unknown entry between the two integers is skipped without ending the list.
    EXPECT_EQ(e->numbers, (std::vector<int>{5, 6}));
    // Only y is given, so x keeps its default of 0.
    EXPECT_EQ(e->origin, (Point{0, 8}));
    // A CDATA section and the text after it are joined into one value, and the markup characters
    // inside the section are taken literally.
    EXPECT_EQ(e->note, "<raw> & tail");
    EXPECT_EQ(e->name, "AB<'\"&");
    // The namespace makes this a different element despite the matching local name, so the field
    // stays unset.
    EXPECT_FALSE(e->extra);
}

TEST(XmlReading, FirstMatchingTopLevelElementOfAFragmentIsRead) {
    struct Case {
        std::string xml;
        std::optional<int> version;  // none: no element read
    };
    // The search covers the top level and skips text and other elements. A wrapper nested in Other
    // is not found, hence version 6 rather than 5, and a wrapper in a namespace does not match
    // either. With two candidates the first one is taken, giving 3 rather than 4.
    const std::vector<Case> cases = {
        {kBom + "<SaveDataWrapper><version>1</version></SaveDataWrapper>", 1},
        {"<?xml version=\"1.0\"?><SaveDataWrapper><version>2</version></SaveDataWrapper>", 2},
        {"text first<Other/><SaveDataWrapper><version>3</version></SaveDataWrapper>"
         "<SaveDataWrapper><version>4</version></SaveDataWrapper>",
         3},
        // Elements that cannot be read are stepped over whole, their insides included.
        {"<Other><SaveDataWrapper><version>5</version></SaveDataWrapper></Other>"
         "<SaveDataWrapper><version>6</version></SaveDataWrapper>",
         6},
        {"<SaveDataWrapper xmlns=\"urn:x\"><version>7</version></SaveDataWrapper>", std::nullopt},
        {"<Other><SaveDataWrapper><version>5</version></SaveDataWrapper></Other>", std::nullopt},
        {"", std::nullopt},
        {"just text", std::nullopt},
        // What follows the element read is not looked at.
        {"<SaveDataWrapper><version>8</version></SaveDataWrapper><broken", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        // Starts with recognizable contents to show both outcomes: without a matching element the
        // value must survive unchanged, and with one it must be replaced completely.
        std::optional<SaveDataWrapper> result = SaveDataWrapper{"kept", 99};
        const bool read = XmlUtility::DeserializeXML(result, Bytes(c.xml.begin(), c.xml.end()));
        EXPECT_EQ(read, c.version.has_value());
        ASSERT_TRUE(result);
        if (c.version) {
            EXPECT_EQ(result->version, *c.version);
            // The input has no data element, so the earlier "kept" must be gone rather than merged
            // into the new record.
            EXPECT_EQ(result->data, std::nullopt);
        } else {
            EXPECT_EQ(*result, (SaveDataWrapper{"kept", 99}));
        }
    }
}

TEST(XmlReading, MalformedInputAndEntityDeclarationsAreRefused) {
    // Covers unclosed and mismatched tags, including a mismatch inside an element that would
    // merely be skipped. Document type declarations are refused, be they internal, external or
    // nested; expanding the nested one would turn three references into 3000 characters. The rest
    // are an undeclared entity, a bare ampersand, and references to NUL, to a surrogate and to a
    // number above 0x10FFFF, none of which is an XML character.
    const std::vector<std::string> cases = {
        "<SaveDataWrapper><version>1</version>",
        "<SaveDataWrapper><version>1</vers></SaveDataWrapper>",
        "<Other><a></Other><SaveDataWrapper><version>1</version></SaveDataWrapper>",
        "<!DOCTYPE SaveDataWrapper [<!ENTITY e \"EXPANDED\">]>"
        "<SaveDataWrapper><data>&e;</data><version>1</version></SaveDataWrapper>",
        "<!DOCTYPE SaveDataWrapper SYSTEM \"file:///etc/passwd\">"
        "<SaveDataWrapper><version>1</version></SaveDataWrapper>",
        "<!DOCTYPE l [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]><SaveDataWrapper><data>&c;&c;&c;</data>"
        "</SaveDataWrapper>",
        "<SaveDataWrapper><data>&e;</data></SaveDataWrapper>",
        "<SaveDataWrapper><data>a & b</data></SaveDataWrapper>",
        "<SaveDataWrapper><data>&#0;</data></SaveDataWrapper>",
        "<SaveDataWrapper><data>&#xD800;</data></SaveDataWrapper>",
        "<SaveDataWrapper><data>&#x110000;</data></SaveDataWrapper>",
    };
    for (const std::string& xml : cases) {
        SCOPED_TRACE(xml);
        std::optional<SaveDataWrapper> result;
        EXPECT_THROW(XmlUtility::DeserializeXML(result, Bytes(xml.begin(), xml.end())),
                     XmlReadError);
        // A refused document must not leave a half-filled record behind, so the optional is still
        // empty after the throw.
        EXPECT_FALSE(result);
    }
}

}  // namespace
}  // namespace Quillmere

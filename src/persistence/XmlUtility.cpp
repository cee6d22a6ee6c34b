/*
 * Turns XML text into the node tree of the save forms and back, and single values into their text
 * and back. Reading lets pugixml build the tree with references left as written; one pass over the
 * tree then resolves them and refuses a document type declaration. Writing goes through
 * XmlTextWriter, which appends to a string and chooses its line breaks by comparing remembered
 * positions with the string's end, so calls must nest as the elements do: start, attributes,
 * content, end. The value parsers trim, check the grammar and throw XmlReadError on text that does
 * not fit.
 */
#include "src/persistence/XmlUtility.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "src/persistence/internal/XmlParserAccess.h"
#include "src/util/CultureInfo.h"
#include "src/util/NumberFormatter.h"

namespace Quillmere {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Number parsing also skips vertical tab and form feed, as the standard number reader does.
bool IsNumberSpace(char c) {
    return IsXmlSpace(c) || c == '\v' || c == '\f';
}

std::string_view TrimXmlSpace(std::string_view text) {
    while (!text.empty() && IsXmlSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsXmlSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string_view TrimNumberSpace(std::string_view text) {
    while (!text.empty() && IsNumberSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsNumberSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

[[noreturn]] void ThrowNotValid(std::string_view text, std::string_view type) {
    throw XmlReadError("The string '" + std::string(text) + "' is not a valid " +
                       std::string(type) + " value.");
}

// Upper-case hexadecimal without padding: 0x1F becomes "&#x1F;" and 1 becomes "&#x1;".
void AppendHexReference(std::string& out, unsigned value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "&#x%X;", value);
    out += buffer;
}

// Floating-point text: an optional sign, digits with an optional point, an optional exponent; or
// the invariant names of the special values. Out-of-range values become infinity or zero.
template <typename F>
F ParseFloating(std::string_view original, std::string_view type) {
    // The short infinity names are matched after the narrow trim only. With a leading vertical
    // tab, "INF" misses this test, and then fails below because it has no digits.
    std::string_view text = TrimXmlSpace(original);
    if (text == "-INF") return -std::numeric_limits<F>::infinity();
    if (text == "INF") return std::numeric_limits<F>::infinity();
    text = TrimNumberSpace(text);
    // The sign is taken off by hand because std::from_chars does not accept a leading '+'. A
    // second sign is left in the body and fails the digit check.
    bool negative = false;
    std::string_view body = text;
    if (!body.empty() && (body.front() == '-' || body.front() == '+')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (body == "NaN") return std::numeric_limits<F>::quiet_NaN();
    if (body == "Infinity")
        return negative ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();

    std::size_t i = 0;
    std::size_t digits = 0;
    long long leadingExponent = 0;  // decimal exponent of the first significant digit, roughly
    bool significant = false;
    bool afterPoint = false;
    for (; i < body.size(); ++i) {
        const char c = body[i];
        if (IsDigit(c)) {
            ++digits;
            if (c != '0' && !significant) significant = true;
            // The value lies between 0.1 and 1 times ten to this power: "123.4" gives 3 and
            // "0.001" gives -2.
            if (!afterPoint && significant) ++leadingExponent;
            if (afterPoint && !significant) --leadingExponent;
        } else if (c == '.' && !afterPoint) {
            afterPoint = true;
        } else {
            break;
        }
    }
    // One digit on either side of the point is enough, so ".5" passes while "." and an empty text
    // do not.
    if (digits == 0) ThrowNotValid(original, type);
    long long exponent = 0;
    if (i < body.size()) {
        if (body[i] != 'e' && body[i] != 'E') ThrowNotValid(original, type);
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < body.size() && (body[j] == '-' || body[j] == '+'))
            negativeExponent = body[j++] == '-';
        if (j == body.size()) ThrowNotValid(original, type);
        for (; j < body.size(); ++j) {
            if (!IsDigit(body[j])) ThrowNotValid(original, type);
            // Stops growing at six digits, so a long exponent cannot overflow; the remaining
            // characters are still checked to be digits.
            if (exponent < 100000) exponent = exponent * 10 + (body[j] - '0');
        }
        if (negativeExponent) exponent = -exponent;
    }
    F value{};
    const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), value);
    if (error == std::errc::result_out_of_range) {
        // from_chars reports the same error for too large and too small and leaves value unset, so
        // the estimate decides: "1e400" gives 1 + 400 and becomes infinity, "1e-400" gives 1 - 400
        // and becomes zero.
        const bool overflow = significant && leadingExponent + exponent > 0;
        value = overflow ? std::numeric_limits<F>::infinity() : F(0);
    } else if (error != std::errc() || end != body.data() + body.size()) {
        ThrowNotValid(original, type);
    }
    // Negating last keeps the sign of zero: "-0" reads as negative zero, which FormatFloating
    // writes as "-0" again.
    return negative ? -value : value;
}

template <typename F>
std::string FormatFloating(F value) {
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    // The number formats write a negative zero as "0"; the stored form keeps its sign.
    if (value == 0 && std::signbit(value)) return "-0";
    return ToString(value, "R", CultureInfo::InvariantCulture());
}

// Encodes one code point as UTF-8 in one to four bytes: 0x20AC takes the third branch and gives E2
// 82 AC. The range is not checked here; ParseCharacterReference has already refused surrogates and
// values above 0x10FFFF.
void AppendCodePoint(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// The reference comes without '&' and ';' but with its '#', so "#65" and "#x41" both give 'A'.
// Only a lower-case 'x' selects hexadecimal.
std::uint32_t ParseCharacterReference(std::string_view reference) {
    const bool hex = reference.size() > 1 && reference[1] == 'x';
    const std::string_view digits = reference.substr(hex ? 2 : 1);
    std::uint32_t cp = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
    // The end check refuses trailing characters, as in "#12z", and a number too large for 32 bits
    // is an error rather than a wrapped value. Control characters other than zero pass, so the
    // references the writer produces for them can be read back.
    const bool valid = !digits.empty() && error == std::errc() &&
                       end == digits.data() + digits.size() && cp != 0 && cp <= 0x10FFFF &&
                       !(cp >= 0xD800 && cp <= 0xDFFF) && cp != 0xFFFE && cp != 0xFFFF;
    if (!valid)
        throw XmlReadError("Invalid character reference '&" + std::string(reference) + ";'.");
    return cp;
}

// The five predefined entities and character references; anything else would need a document
// type declaration, which is refused.
std::string ResolveReferences(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t amp = text.find('&', i);
        if (amp == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, amp - i));
        const std::size_t semicolon = text.find(';', amp + 1);
        if (semicolon == std::string_view::npos)
            throw XmlReadError("An error occurred while parsing an entity reference.");
        const std::string_view name = text.substr(amp + 1, semicolon - amp - 1);
        if (name == "amp")
            out += '&';
        else if (name == "lt")
            out += '<';
        else if (name == "gt")
            out += '>';
        else if (name == "quot")
            out += '"';
        else if (name == "apos")
            out += '\'';
        else if (!name.empty() && name[0] == '#')
            AppendCodePoint(out, ParseCharacterReference(name));
        else
            throw XmlReadError("Reference to undeclared entity '" + std::string(name) + "'.");
        // Goes on behind the semicolon, so a replacement is never scanned again: "&amp;lt;" gives
        // "&lt;" and not "<".
        i = semicolon + 1;
    }
    return out;
}

// Calls set only when there is something to resolve, so plain values stay where the parser put
// them. The result is built in a string of its own, because set overwrites the storage that value
// points into.
void ResolveValue(std::string_view value, auto&& set) {
    if (value.find('&') == std::string_view::npos) return;
    const std::string resolved = ResolveReferences(value);
    set(resolved);
}

// Visits the nodes in document order with a loop instead of recursion, so deeply nested input does
// not use up the stack here.
void ResolveDocument(pugi::xml_document& document) {
    pugi::xml_node node = document.first_child();
    while (node) {
        switch (node.type()) {
            case pugi::node_doctype:
                throw XmlReadError("For security reasons DTD is prohibited in this XML document.");
            case pugi::node_pcdata:
                ResolveValue(node.value(), [&](const std::string& resolved) {
                    node.set_value(resolved.c_str(), resolved.size());
                });
                break;
            case pugi::node_element:
                for (pugi::xml_attribute attribute : node.attributes()) {
                    ResolveValue(attribute.value(), [&](const std::string& resolved) {
                        attribute.set_value(resolved.c_str(), resolved.size());
                    });
                }
                break;
            // Character data sections end up here untouched, because an ampersand inside one is
            // already plain text.
            default:
                break;
        }
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        // Climbs to the nearest ancestor that has a next sibling. After the last node this passes
        // the document itself and reaches an empty node, which ends the outer loop.
        while (node && !node.next_sibling())
            node = node.parent();
        if (node) node = node.next_sibling();
    }
}

// The bytes text carries as they are; the others are escaped or referenced.
constexpr std::array<bool, 256> kPlainText = [] {
    std::array<bool, 256> plain{};
    // Control characters stay false. Bytes from 0x80 up count as plain, so UTF-8 sequences are
    // copied unchanged.
    for (int c = 0x20; c < 256; ++c)
        plain[static_cast<std::size_t>(c)] = c != '&' && c != '<' && c != '>';
    return plain;
}();

bool IsPlainText(unsigned char c) {
    return kPlainText[c];
}

// A new line and the tabs of the deepest indent the writer appends in one piece.
constexpr std::string_view kIndent = "\n\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";

}  // namespace

// The standard indenting writer's layout, step by step: an element starts on a new line
// unless it follows text or sits in mixed content (an element that has text keeps its children
// and its end tag on its own line); attributes each start a new line one level deeper; an element
// without content closes as " />".
XmlTextWriter::XmlTextWriter(std::string& out) : out_(out), textEnd_(out.size()) {}

void XmlTextWriter::StartElement(std::string_view name) {
    CloseStartTag();
    // textEnd_ starts as the string's length at construction, so the first element follows a
    // byte-order mark directly; later it suppresses the line break right after text.
    if (!mixed_ && textEnd_ != out_.size()) WriteIndent();
    ++depth_;
    // Saves the parent's state for EndElement to restore. The new element inherits it, so
    // everything below mixed content stays on one line.
    mixedStack_.push_back(mixed_);
    names_.emplace_back(name);
    out_ += '<';
    out_ += name;
    // Text at the top level must not put the root's own content on one line.
    if (depth_ == 1) mixed_ = false;
    startTagOpen_ = true;
}

void XmlTextWriter::Attribute(std::string_view name, std::string_view value) {
    if (!startTagOpen_)
        throw std::logic_error("XmlTextWriter: an attribute must follow its element's start");
    // depth_ already counts the open element, so the root's attributes get one tab.
    WriteIndent();
    out_ += name;
    out_ += "=\"";
    WriteEscapedAttribute(value);
    out_ += '"';
}

void XmlTextWriter::CloseStartTag() {
    if (!startTagOpen_) return;
    startTagOpen_ = false;
    out_ += '>';
    // If the string still ends here when the element closes, it had no content. One position
    // serves all depths, since closing a child always leaves the string longer than the position
    // the child recorded.
    contentStart_ = out_.size();
}

// Marks the element as mixed before its next child or end tag is written. Empty text adds nothing
// to the string, so an element holding only that still closes as " />".
void XmlTextWriter::Text(std::string_view text) {
    CloseStartTag();
    mixed_ = true;
    WriteEscapedText(text);
    textEnd_ = out_.size();
}

void XmlTextWriter::CData(std::string_view text) {
    CloseStartTag();
    mixed_ = true;
    out_ += "<![CDATA[";
    std::size_t start = 0;
    // A section cannot contain its own end mark, so the mark is split over two sections: "a]]>b"
    // becomes "<![CDATA[a]]]]><![CDATA[>b]]>", which reads back as the same text.
    for (std::size_t end; (end = text.find("]]>", start)) != std::string_view::npos;) {
        out_.append(text.substr(start, end + 2 - start));
        out_ += "]]><![CDATA[";
        start = end + 2;
    }
    out_.append(text.substr(start));
    out_ += "]]>";
    textEnd_ = out_.size();
}

void XmlTextWriter::EndElement() {
    CloseStartTag();
    // Lowered before the indent, so the end tag lines up with its start tag.
    --depth_;
    // Only an element with child elements and no text of its own puts its end tag on a new line.
    // This needs the element's own mixed_, so the parent's is restored afterwards.
    if (!mixed_ && contentStart_ != out_.size() && textEnd_ != out_.size()) WriteIndent();
    mixed_ = mixedStack_.back();
    mixedStack_.pop_back();
    if (contentStart_ == out_.size()) {
        // Takes back the '>' that CloseStartTag wrote: "<a>" becomes "<a />".
        out_.pop_back();
        out_ += " />";
    } else {
        out_ += "</";
        out_ += names_.back();
        out_ += '>';
    }
    names_.pop_back();
}

namespace {

void WriteNode(XmlTextWriter& writer, const pugi::xml_node& node) {
    switch (node.type()) {
        case pugi::node_element:
            writer.StartElement(node.name());
            for (pugi::xml_attribute attribute = node.first_attribute(); attribute;
                 attribute = attribute.next_attribute())
                writer.Attribute(attribute.name(), attribute.value());
            // Children come after all attributes, because the first child closes the start tag and
            // Attribute would then throw. Each level of nesting takes one level of recursion.
            for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
                WriteNode(writer, child);
            writer.EndElement();
            break;
        case pugi::node_pcdata:
            writer.Text(node.value());
            break;
        case pugi::node_cdata:
            writer.CData(node.value());
            break;
        default:
            break;
    }
}

}  // namespace

void XmlTextWriter::Write(const XmlNode& node) {
    WriteNode(*this, xml_detail::ParserAccess::Of(node));
}

// Has to run before any content is written for the open element, since Attribute throws once the
// start tag is closed.
void XmlTextWriter::WriteAttributesOf(const XmlNode& holder) {
    for (const pugi::xml_attribute a : xml_detail::ParserAccess::Of(holder).attributes())
        Attribute(a.name(), a.value());
}

void XmlTextWriter::WriteChildrenOf(const XmlNode& holder) {
    for (const pugi::xml_node child : xml_detail::ParserAccess::Of(holder).children())
        WriteNode(*this, child);
}

void XmlTextWriter::WriteIndent() {
    const std::size_t tabs = static_cast<std::size_t>(depth_);
    // The piece is the new line plus one character per tab, so depth 2 takes three characters.
    // Deeper levels than kIndent holds are built from single tabs.
    if (tabs < kIndent.size()) {
        out_.append(kIndent.substr(0, tabs + 1));
    } else {
        out_ += '\n';
        out_.append(tabs, '\t');
    }
}

// Line breaks in text are written as the new-line text, "\r\n" and "\r" included. Runs of
// characters that need no escape (most of a save: base64 and digits) are copied whole.
void XmlTextWriter::WriteEscapedText(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::size_t run = i;
        while (run < text.size() && IsPlainText(static_cast<unsigned char>(text[run])))
            ++run;
        if (run != i) {
            out_.append(text.substr(i, run - i));
            // Steps back by one because the loop's own increment follows; otherwise the character
            // that ended the run would be skipped.
            i = run - 1;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(text[i]);
        switch (c) {
            case '&':
                out_ += "&amp;";
                break;
            case '<':
                out_ += "&lt;";
                break;
            case '>':
                out_ += "&gt;";
                break;
            case '\r':
                // Skips the line feed of a pair, so "\r\n" gives one line break and not two.
                if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
                out_ += '\n';
                break;
            case '\n':
            case '\t':
                out_ += char(c);
                break;
            default:
                // Only control characters other than tab and line breaks get here.
                AppendHexReference(out_, c);
        }
    }
}

void XmlTextWriter::WriteEscapedAttribute(std::string_view text) {
    for (const char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
            case '&':
                out_ += "&amp;";
                break;
            case '<':
                out_ += "&lt;";
                break;
            case '>':
                out_ += "&gt;";
                break;
            case '"':
                out_ += "&quot;";
                break;
            default:
                // Unlike in text, tabs and line breaks become references too: a line feed is
                // written as "&#xA;". CreateXmlReader has the parser turn literal ones in
                // attributes into spaces, whereas references are resolved after that and keep
                // their character.
                if (c < 0x20)
                    AppendHexReference(out_, c);
                else
                    out_ += ch;
        }
    }
}

namespace xml_detail {

std::string FormatBoolean(bool value) {
    return value ? "true" : "false";
}

std::string FormatInteger(std::int64_t value) {
    // The longest value, the smallest 64-bit integer, takes 20 characters, so the conversion
    // always fits and its error code needs no check.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string FormatSingle(float value) {
    return FormatFloating(value);
}

std::string FormatDouble(double value) {
    return FormatFloating(value);
}

bool ParseBoolean(std::string_view text) {
    const std::string_view trimmed = TrimXmlSpace(text);
    // Case matters: "True" is refused.
    if (trimmed == "true" || trimmed == "1") return true;
    if (trimmed == "false" || trimmed == "0") return false;
    ThrowNotValid(text, "Boolean");
}

std::int64_t ParseInteger(std::string_view text, std::int64_t min, std::int64_t max) {
    std::string_view body = TrimNumberSpace(text);
    bool negative = false;
    if (!body.empty() && (body.front() == '-' || body.front() == '+')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (body.empty()) ThrowNotValid(text, "integer");
    std::uint64_t magnitude = 0;
    bool overflow = false;
    for (const char c : body) {
        if (!IsDigit(c)) ThrowNotValid(text, "integer");
        const unsigned digit = unsigned(c - '0');
        // Tested before multiplying, as the product would wrap. With 1844674407370955161 so far, a
        // 5 still fits and a 6 does not. The loop goes on after an overflow, so that a later
        // non-digit is still reported as an invalid number rather than one out of range.
        if (magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10)
            overflow = true;
        else
            magnitude = magnitude * 10 + digit;
    }
    // Adding one before negating avoids overflow at the smallest 64-bit value. For an int,
    // -(-2147483648 + 1) + 1 gives 2147483648, one more than the positive limit.
    const std::uint64_t limit =
        negative ? std::uint64_t(-(min + 1)) + 1 : static_cast<std::uint64_t>(max);
    if (overflow || magnitude > limit)
        throw XmlReadError("Value was either too large or too small: '" + std::string(text) + "'.");
    if (!negative) return static_cast<std::int64_t>(magnitude);
    // A magnitude of 2^63 does not fit a signed value, so one is taken off before the conversion
    // and again after negating. Zero is handled apart because the subtraction would wrap.
    return magnitude == 0 ? 0 : -static_cast<std::int64_t>(magnitude - 1) - 1;
}

float ParseSingle(std::string_view text) {
    return ParseFloating<float>(text, "Single");
}

double ParseDouble(std::string_view text) {
    return ParseFloating<double>(text, "Double");
}

DateTime ParseDateTime(std::string_view text) {
    // An unreadable date comes back as an empty optional and becomes an error that quotes the text
    // as it was given, untrimmed.
    const std::optional<DateTime> value = DateTime::ParseXml(TrimXmlSpace(text));
    if (!value) ThrowNotValid(text, "AllXsd");
    return *value;
}

// Joins all text and character data pieces in order, so "ab<![CDATA[c]]>d" gives "abcd" and an
// empty element gives an empty string.
std::string ReadElementString(const XmlNode& element) {
    std::string text;
    for (XmlNode child = element.firstChild(); child; child = child.nextSibling()) {
        switch (child.type()) {
            case XmlNodeType::Text:
            case XmlNodeType::CData:
                text += child.value();
                break;
            case XmlNodeType::Element:
                throw XmlReadError("The element '" + std::string(element.name()) +
                                   "' holds elements where only text is expected.");
            default:
                break;
        }
    }
    return text;
}

// Looks only at the element's own xmlns attribute. The record and vector readers skip an element
// that fails this together with everything below it.
bool InEmptyNamespace(const XmlNode& element) {
    return element.attribute("xmlns").empty();
}

// Raised while writing, hence std::invalid_argument as with the nodes' own refusals; its
// counterpart for names is raised while reading and is an XmlReadError.
void ThrowUnknownEnumValue(long long value) {
    throw std::invalid_argument("Instance validation error: '" + std::to_string(value) +
                                "' is not a valid value of its enumeration.");
}

void ThrowUnknownEnumName(std::string_view text) {
    throw XmlReadError("Instance validation error: '" + std::string(text) +
                       "' is not a valid value of its enumeration.");
}

}  // namespace xml_detail

std::string XmlUtility::CreateXmlReader(XmlDocument& xml, const Bytes& stream) {
    pugi::xml_document& document = xml_detail::ParserAccess::Of(xml);
    // Escape parsing is left out so that ResolveDocument sees references as written and can refuse
    // unknown ones. parse_doctype keeps a declaration as a node for it to find, and
    // parse_ws_pcdata_single keeps white space that is an element's only content, so a string of
    // one blank survives.
    constexpr unsigned options = pugi::parse_cdata | pugi::parse_wconv_attribute | pugi::parse_eol |
                                 pugi::parse_fragment | pugi::parse_ws_pcdata_single |
                                 pugi::parse_doctype;
    const pugi::xml_parse_result result =
        document.load_buffer(stream.data(), stream.size(), options, pugi::encoding_auto);
    // Runs even when parsing failed, since the caller may still read the nodes before the error. A
    // document type or bad reference among them therefore throws before the parse error is
    // returned.
    ResolveDocument(document);
    if (result) return {};
    return std::string(result.description()) + " (offset " + std::to_string(result.offset) + ")";
}

void XmlUtility::WriteDocument(const XmlDocument& xml, Bytes& out) {
    const pugi::xml_document& document = xml_detail::ParserAccess::Of(xml);
    // The mark goes in before the writer is constructed, so that the writer takes its end as the
    // starting position and puts no line break before the root.
    std::string text(kByteOrderMark);
    XmlTextWriter writer(text);
    for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling())
        WriteNode(writer, node);
    // Replaced only once the whole text exists, so an exception while writing leaves the caller's
    // bytes as they were.
    out.assign(text.begin(), text.end());
}

}  // namespace Quillmere

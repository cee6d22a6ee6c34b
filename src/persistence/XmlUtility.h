#pragma once
// The XML form of saved objects. Writing gives exactly the bytes the standard XML serialiser
// gives with the save settings: UTF-8 with a byte-order mark, no declaration, no namespace
// declarations, one element per line indented by tabs, a new line before every attribute, "\n" line
// breaks and none after the root's end tag. An object's root element is named after its type and
// holds one element per field in declaration order. Line breaks in text are written as "\n", so
// a carriage return does not survive; other control characters are written as character
// references, which read back.
//
// Reading accepts fragments: the first top-level element named after the type is read, other
// elements are stepped over. Inside an object, fields may come in any order, unknown elements are
// ignored and a field given twice keeps its first value. Document type declarations are refused
// outright, so no entity is ever expanded; so is a reference to an entity XML does not predefine.
//
// A type with its own form (the dictionaries) offers, besides a static TypeName():
//     void WriteXml(XmlNode& element) const;   // fills its element
//     void ReadXml(XmlNode& element);          // reads it back
// Text set on nodes is the plain text: escaping happens when the document is written. Such a type
// may also offer
//     void WriteXmlText(XmlTextWriter& writer) const;  // its element's content, straight as text
// which ObjectToXMLStream then uses for a document of that type: the same bytes, without a DOM.

#include <array>
#include <charconv>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "src/persistence/Bytes.h"
#include "src/persistence/XmlDocument.h"
#include "src/persistence/XmlNode.h"
#include "src/util/DateTime.h"
#include "src/util/Record.h"

namespace Quillmere {

// Raised while reading XML that is malformed, declares a document type, or holds a value that
// does not convert to its field's type.
class XmlReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes the save form as text, node by node, with the layout rules of the standard indenting
// writer (see XmlUtility.cpp): the document writer walks a DOM through it, and a type with its own
// form may drive it directly (WriteXmlText below), which spares building the DOM at all.
// Attributes follow their element's start at once; text is given plain and escaped here.
class XmlTextWriter {
public:
    // Appends to `out`.
    explicit XmlTextWriter(std::string& out);

    void StartElement(std::string_view name);
    void Attribute(std::string_view name, std::string_view value);
    void Text(std::string_view text);
    void CData(std::string_view text);
    void EndElement();
    // An element (with everything below it), a text or a CDATA node; other kinds write nothing.
    void Write(const XmlNode& node);
    // What a holder element collected, written as if it were the element being started: its
    // attributes into the open start tag, its children as content.
    void WriteAttributesOf(const XmlNode& holder);
    void WriteChildrenOf(const XmlNode& holder);

private:
    void CloseStartTag();
    void WriteIndent();
    void WriteEscapedText(std::string_view text);
    void WriteEscapedAttribute(std::string_view text);

    std::string& out_;
    int depth_ = 0;
    bool mixed_ = false;
    bool startTagOpen_ = false;
    std::vector<bool> mixedStack_;
    std::vector<std::string> names_;
    std::size_t textEnd_;
    std::size_t contentStart_ = 0;
};

template <typename T>
concept XmlSelfSerializable = requires(const T& constValue, T& value, XmlNode& node) {
    { T::TypeName() } -> std::convertible_to<std::string_view>;
    constValue.WriteXml(node);
    value.ReadXml(node);
};

namespace xml_detail {

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) {
    { FormatEnumName(value) } -> std::convertible_to<std::string_view>;
};

template <typename E>
concept TypeNamedEnum = NamedEnum<E> && requires(E value) {
    { EnumTypeName(value) } -> std::convertible_to<std::string_view>;
};

template <typename T>
inline constexpr bool kDependentFalse = false;

// Value texts, as the serialiser writes and reads them. Reading trims XML white space around
// numbers, booleans and dates; a text that does not convert throws XmlReadError.
std::string FormatBoolean(bool value);
std::string FormatInteger(std::int64_t value);
std::string FormatSingle(float value);
std::string FormatDouble(double value);
bool ParseBoolean(std::string_view text);
std::int64_t ParseInteger(std::string_view text, std::int64_t min, std::int64_t max);
float ParseSingle(std::string_view text);
double ParseDouble(std::string_view text);
DateTime ParseDateTime(std::string_view text);

// The text content of an element that holds only text; child elements throw XmlReadError.
std::string ReadElementString(const XmlNode& element);
// Elements with a namespace other than the empty one are not ours to read.
bool InEmptyNamespace(const XmlNode& element);
[[noreturn]] void ThrowUnknownEnumValue(long long value);
[[noreturn]] void ThrowUnknownEnumName(std::string_view text);

// The element name of a value that stands alone: an array item, a dictionary key or value, or a
// document root.
template <typename T>
std::string XmlTypeName() {
    if constexpr (std::same_as<T, std::string>)
        return "string";
    else if constexpr (std::same_as<T, bool>)
        return "boolean";
    else if constexpr (std::same_as<T, int>)
        return "int";
    else if constexpr (std::same_as<T, std::int64_t>)
        return "long";
    else if constexpr (std::same_as<T, float>)
        return "float";
    else if constexpr (std::same_as<T, double>)
        return "double";
    else if constexpr (std::same_as<T, DateTime>)
        return "dateTime";
    else if constexpr (std::is_enum_v<T>) {
        static_assert(TypeNamedEnum<T>, "an enumeration standing alone needs EnumTypeName(e)");
        return std::string(EnumTypeName(T{}));
    } else if constexpr (Record<T> || XmlSelfSerializable<T>)
        return std::string(T::TypeName());
    else if constexpr (IsVector<T>::value) {
        std::string item = XmlTypeName<typename T::value_type>();
        if (!item.empty() && item[0] >= 'a' && item[0] <= 'z') item[0] = char(item[0] - 'a' + 'A');
        return "ArrayOf" + item;
    } else
        static_assert(kDependentFalse<T>, "type without an XML form");
}

// The name a type carries as a type argument of a generic type's name.
template <typename T>
std::string XmlGenericArgumentName() {
    if constexpr (std::same_as<T, std::string>)
        return "String";
    else if constexpr (std::same_as<T, bool>)
        return "Boolean";
    else if constexpr (std::same_as<T, int>)
        return "Int32";
    else if constexpr (std::same_as<T, std::int64_t>)
        return "Int64";
    else if constexpr (std::same_as<T, float>)
        return "Single";
    else if constexpr (std::same_as<T, double>)
        return "Double";
    else if constexpr (std::same_as<T, DateTime>)
        return "DateTime";
    else
        return XmlTypeName<T>();
}

template <typename T>
void WriteContent(XmlNode& element, const T& value);
template <typename T>
void ReadContent(const XmlNode& element, T& value);

template <typename T>
void WriteMember(XmlNode& parent, std::string_view name, const T& value) {
    if constexpr (IsOptional<T>::value) {
        using Inner = typename T::value_type;
        static_assert(std::same_as<Inner, std::string> || Record<Inner> ||
                          XmlSelfSerializable<Inner> || IsVector<Inner>::value,
                      "only text, records and vectors may be absent");
        if (!value) return;
        XmlNode element = parent.AppendElement(name);
        WriteContent(element, *value);
    } else {
        XmlNode element = parent.AppendElement(name);
        WriteContent(element, value);
    }
}

template <typename T>
void ReadMember(const XmlNode& element, T& value) {
    if constexpr (IsOptional<T>::value) {
        typename T::value_type inner{};
        ReadContent(element, inner);
        value = std::move(inner);
    } else {
        ReadContent(element, value);
    }
}

template <typename T>
void WriteContent(XmlNode& element, const T& value) {
    if constexpr (std::same_as<T, std::string>) {
        element.AppendText(value);
    } else if constexpr (std::same_as<T, bool>) {
        element.AppendText(FormatBoolean(value));
    } else if constexpr (std::same_as<T, int> || std::same_as<T, std::int64_t>) {
        element.AppendText(FormatInteger(value));
    } else if constexpr (std::same_as<T, float>) {
        element.AppendText(FormatSingle(value));
    } else if constexpr (std::same_as<T, double>) {
        element.AppendText(FormatDouble(value));
    } else if constexpr (std::same_as<T, DateTime>) {
        element.AppendText(value.ToXmlString());
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(NamedEnum<T>, "an enumeration field needs FormatEnumName(e)");
        const auto& name = FormatEnumName(value);
        std::string_view text;
        if constexpr (std::is_pointer_v<std::remove_cvref_t<decltype(name)>>) {
            if (name) text = name;
        } else {
            text = name;
        }
        if (text.empty())
            ThrowUnknownEnumValue(
                static_cast<long long>(static_cast<std::underlying_type_t<T>>(value)));
        element.AppendText(text);
    } else if constexpr (Record<T>) {
        ForEachRecordField(value, [&](std::string_view name, const auto& field) {
            WriteMember(element, name, field);
        });
    } else if constexpr (XmlSelfSerializable<T>) {
        value.WriteXml(element);
    } else if constexpr (IsVector<T>::value) {
        using Item = typename T::value_type;
        const std::string itemName = XmlTypeName<Item>();
        for (const Item& item : value) {
            XmlNode child = element.AppendElement(itemName);
            WriteContent(child, item);
        }
    } else {
        static_assert(kDependentFalse<T>, "type without an XML form");
    }
}

template <typename T>
void ReadContent(const XmlNode& element, T& value) {
    if constexpr (std::same_as<T, std::string>) {
        value = ReadElementString(element);
    } else if constexpr (std::same_as<T, bool>) {
        value = ParseBoolean(ReadElementString(element));
    } else if constexpr (std::same_as<T, int>) {
        value = static_cast<int>(ParseInteger(ReadElementString(element),
                                              std::numeric_limits<int>::min(),
                                              std::numeric_limits<int>::max()));
    } else if constexpr (std::same_as<T, std::int64_t>) {
        value = ParseInteger(ReadElementString(element), std::numeric_limits<std::int64_t>::min(),
                             std::numeric_limits<std::int64_t>::max());
    } else if constexpr (std::same_as<T, float>) {
        value = ParseSingle(ReadElementString(element));
    } else if constexpr (std::same_as<T, double>) {
        value = ParseDouble(ReadElementString(element));
    } else if constexpr (std::same_as<T, DateTime>) {
        value = ParseDateTime(ReadElementString(element));
    } else if constexpr (std::is_enum_v<T>) {
        const std::string text = ReadElementString(element);
        T parsed{};
        if constexpr (requires {
                          {
                              ParseEnumName(std::string_view(), std::declval<T&>())
                              } -> std::convertible_to<bool>;
                      }) {
            if (!ParseEnumName(std::string_view(text), parsed)) ThrowUnknownEnumName(text);
        } else {
            ParseEnumName(std::string_view(text), parsed);
        }
        value = parsed;
    } else if constexpr (Record<T>) {
        value = T{};
        constexpr std::size_t count = RecordFieldCount<T>;
        std::array<bool, count> seen{};
        for (XmlNode child = element.firstChild(); child; child = child.nextSibling()) {
            if (child.type() != XmlNodeType::Element || !InEmptyNamespace(child)) continue;
            const std::string_view childName = child.name();
            std::size_t index = 0;
            bool taken = false;
            ForEachRecordField(value, [&](std::string_view name, auto& field) {
                const std::size_t i = index++;
                if (taken || seen[i] || name != childName) return;
                ReadMember(child, field);
                seen[i] = true;
                taken = true;
            });
        }
    } else if constexpr (XmlSelfSerializable<T>) {
        value = T{};
        XmlNode node = element;
        value.ReadXml(node);
    } else if constexpr (IsVector<T>::value) {
        using Item = typename T::value_type;
        const std::string itemName = XmlTypeName<Item>();
        value.clear();
        for (XmlNode child = element.firstChild(); child; child = child.nextSibling()) {
            if (child.type() != XmlNodeType::Element || child.name() != itemName ||
                !InEmptyNamespace(child))
                continue;
            Item item{};
            ReadContent(child, item);
            value.push_back(std::move(item));
        }
    } else {
        static_assert(kDependentFalse<T>, "type without an XML form");
    }
}

}  // namespace xml_detail

struct XmlUtility {
    // Replaces `out` by the XML form of `obj`.
    template <typename T>
    static void ObjectToXMLStream(const T& obj, Bytes& out) {
        if constexpr (requires(XmlTextWriter & writer) { obj.WriteXmlText(writer); }) {
            std::string text = ByteOrderMark();
            XmlTextWriter writer(text);
            writer.StartElement(xml_detail::XmlTypeName<T>());
            obj.WriteXmlText(writer);
            writer.EndElement();
            out.assign(text.begin(), text.end());
        } else {
            XmlDocument document;
            XmlNode root = document.node().AppendElement(xml_detail::XmlTypeName<T>());
            xml_detail::WriteContent(root, obj);
            WriteDocument(document, out);
        }
    }

    // Reads the first top-level element named after T into `result` and returns true; returns
    // false and leaves `result` alone when there is no such element. Malformed XML before or in
    // that element, a document type declaration, or a value that does not convert throws
    // XmlReadError.
    template <typename T>
    static bool DeserializeXML(std::optional<T>& result, const Bytes& stream) {
        XmlDocument document;
        const std::string error = CreateXmlReader(document, stream);
        const std::string rootName = xml_detail::XmlTypeName<T>();
        for (XmlNode node = document.node().firstChild(); node; node = node.nextSibling()) {
            if (node.type() != XmlNodeType::Element) continue;
            // After a parse error the last top-level element is the one the error cut short.
            if (!error.empty() && !node.nextSibling()) throw XmlReadError(error);
            if (node.name() != rootName || !xml_detail::InEmptyNamespace(node)) continue;
            T value{};
            xml_detail::ReadContent(node, value);
            result = std::move(value);
            return true;
        }
        if (!error.empty()) throw XmlReadError(error);
        return false;
    }

    // Parses `stream` as an XML fragment into `document` (a byte-order mark is honoured), with
    // references resolved. Returns the parse error, empty when the whole input parsed; the nodes
    // parsed before an error stay in the document. A document type declaration, a reference to
    // an undeclared entity or a bad character reference throws XmlReadError.
    static std::string CreateXmlReader(XmlDocument& document, const Bytes& stream);

    // Replaces `out` by the byte-order mark and the document's nodes in the save form.
    static void WriteDocument(const XmlDocument& document, Bytes& out);
    static std::string ByteOrderMark() { return "\xEF\xBB\xBF"; }

    // The text of an element that holds only text (character data sections included).
    static std::string ReadElementString(const XmlNode& element) {
        return xml_detail::ReadElementString(element);
    }
};

}  // namespace Quillmere

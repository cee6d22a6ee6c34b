#pragma once
// A node of an XML document that the save forms write or read (XmlUtility, the dictionaries, the
// types with a form of their own). A handle the size of a pointer, empty when it names no node;
// the document owns the node, so a handle lives no longer than its document. Text given to a node
// is plain text: escaping happens when the document is written.

#include <string_view>

namespace Quillmere {

namespace xml_detail {
struct ParserAccess;
}

enum class XmlNodeType { None, Element, Text, CData, Other };

class XmlNode {
public:
    XmlNode() = default;

    explicit operator bool() const { return node_ != nullptr; }
    XmlNodeType type() const;
    // An element's name; empty for other nodes.
    std::string_view name() const;
    // The text of a text or character data node; empty for other nodes.
    std::string_view value() const;
    XmlNode firstChild() const;
    XmlNode nextSibling() const;
    // An attribute's value; empty when the element has no attribute of that name.
    std::string_view attribute(std::string_view name) const;

    // Adding to an element, or to a document's top level. What a node cannot take (a child of a
    // text node, text holding a NUL character, which XML cannot carry at all) throws
    // std::invalid_argument instead of being dropped or cut short.
    XmlNode AppendElement(std::string_view name);
    void AppendText(std::string_view text);
    void AppendAttribute(std::string_view name, std::string_view value);

    friend bool operator==(const XmlNode&, const XmlNode&) = default;

private:
    friend struct xml_detail::ParserAccess;
    struct Data;

    Data* node_ = nullptr;
};

}  // namespace Quillmere

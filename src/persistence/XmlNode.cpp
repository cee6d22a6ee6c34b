/*
 * Answers queries about a document node and adds elements, text and attributes to it, by
 * unwrapping the handle to a pugixml node and wrapping what comes back. Queries on an empty handle
 * give None, empty text or another empty handle, which is what ends a walk over siblings. The
 * appending methods turn pugixml's silent refusals into exceptions. Returned views point into the
 * document's storage, so they must not be used after the node changes or the document is gone.
 */
#include "src/persistence/XmlNode.h"

#include <stdexcept>
#include <string>

#include "src/persistence/internal/XmlParserAccess.h"

namespace Quillmere {

using xml_detail::ParserAccess;

XmlNodeType XmlNode::type() const {
    switch (ParserAccess::Of(*this).type()) {
        case pugi::node_null:
            return XmlNodeType::None;
        case pugi::node_element:
            return XmlNodeType::Element;
        case pugi::node_pcdata:
            return XmlNodeType::Text;
        case pugi::node_cdata:
            return XmlNodeType::CData;
        default:
            return XmlNodeType::Other;
    }
}

std::string_view XmlNode::name() const {
    const pugi::xml_node node = ParserAccess::Of(*this);
    return node.type() == pugi::node_element ? node.name() : "";
}

std::string_view XmlNode::value() const {
    const pugi::xml_node node = ParserAccess::Of(*this);
    const pugi::xml_node_type t = node.type();
    return t == pugi::node_pcdata || t == pugi::node_cdata ? node.value() : "";
}

XmlNode XmlNode::firstChild() const {
    return ParserAccess::Wrap(ParserAccess::Of(*this).first_child());
}

XmlNode XmlNode::nextSibling() const {
    return ParserAccess::Wrap(ParserAccess::Of(*this).next_sibling());
}

std::string_view XmlNode::attribute(std::string_view name) const {
    // Compared in place: reading looks for "xmlns" on every element, which must not allocate.
    for (const pugi::xml_attribute a : ParserAccess::Of(*this).attributes()) {
        // The first match wins; a missing attribute and one with an empty value look the same to
        // the caller.
        if (name == a.name()) return a.value();
    }
    return "";
}

XmlNode XmlNode::AppendElement(std::string_view name) {
    // Copied because pugixml needs a terminated string, which a view does not promise.
    pugi::xml_node element = ParserAccess::Of(*this).append_child(std::string(name).c_str());
    if (!element)
        throw std::invalid_argument("Element '" + std::string(name) + "' cannot be added.");
    return ParserAccess::Wrap(element);
}

void XmlNode::AppendText(std::string_view text) {
    // Empty text adds no node, so the element stays without content and is written as " />".
    if (text.empty()) return;
    // Values are read back as NUL-terminated strings, so anything after a NUL would be lost.
    if (text.find('\0') != std::string_view::npos)
        throw std::invalid_argument("'\\0', hexadecimal value 0x00, is an invalid character.");
    pugi::xml_node node = ParserAccess::Of(*this).append_child(pugi::node_pcdata);
    if (!node || !node.set_value(text.data(), text.size()))
        throw std::invalid_argument("Text cannot be added to this node.");
}

void XmlNode::AppendAttribute(std::string_view name, std::string_view value) {
    if (value.find('\0') != std::string_view::npos)
        throw std::invalid_argument("'\\0', hexadecimal value 0x00, is an invalid character.");
    pugi::xml_attribute attribute =
        ParserAccess::Of(*this).append_attribute(std::string(name).c_str());
    if (!attribute || !attribute.set_value(value.data(), value.size()))
        throw std::invalid_argument("Attribute '" + std::string(name) + "' cannot be added.");
}
}  // namespace Quillmere

/*
 * Walks and checks XML nodes for the dictionary's reader and logs its read and write failures.
 * ExpectElement and ExpectEnd both pass over non-content through SkipToContent, then accept what
 * they find or throw XmlReadError, which ReadXml catches, logs and remembers.
 */
#include "src/persistence/SerializableDictionary.h"

#include "src/util/DevLog.h"

namespace Quillmere::dictionary_detail {
namespace {

bool IsContent(const XmlNode& node) {
    switch (node.type()) {
        case XmlNodeType::Element:
        case XmlNodeType::CData:
            return true;
        case XmlNodeType::Text:
            // One character other than space, tab or line break makes text content, so indentation
            // between elements is skipped but stray letters are not.
            for (const char c : node.value())
                if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return true;
            return false;
        default:
            return false;
    }
}

std::string Describe(const XmlNode& node) {
    if (node.type() == XmlNodeType::Element) return "element '" + std::string(node.name()) + "'";
    return "text";
}

}  // namespace

XmlNode SkipToContent(XmlNode node) {
    while (node && !IsContent(node))
        node = node.nextSibling();
    return node;
}

XmlNode ExpectElement(XmlNode node, std::string_view name, std::string_view within) {
    node = SkipToContent(node);
    // The empty node is tested first, so its type and name are not read. With <value> where <key>
    // belongs, the message reads: Element 'key' was expected in 'item' but element 'value' was
    // found.
    if (!node || node.type() != XmlNodeType::Element || node.name() != name ||
        !xml_detail::InEmptyNamespace(node)) {
        const std::string found =
            node ? Describe(node) : "the end of '" + std::string(within) + "'";
        throw XmlReadError("Element '" + std::string(name) + "' was expected in '" +
                           std::string(within) + "' but " + found + " was found.");
    }
    return node;
}

void ExpectEnd(XmlNode node, std::string_view within) {
    node = SkipToContent(node);
    if (node)
        throw XmlReadError("The end of '" + std::string(within) + "' was expected but " +
                           Describe(node) + " was found.");
}

void LogWriteException(std::string_view text) {
    DevLog::LogError("", "[SDIC] Write Exception " + std::string(text));
}

void LogReadException(std::string_view text) {
    DevLog::LogError("", "[SDIC] Read Exception " + std::string(text));
}

}  // namespace Quillmere::dictionary_detail

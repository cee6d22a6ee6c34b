#include "src/persistence/SerializableDictionary.h"

#include "src/util/DevLog.h"

namespace Quillmere::dictionary_detail {
namespace {

bool IsContent(const pugi::xml_node& node) {
    switch (node.type()) {
        case pugi::node_element:
        case pugi::node_cdata:
            return true;
        case pugi::node_pcdata:
            for (const char* c = node.value(); *c; ++c)
                if (*c != ' ' && *c != '\t' && *c != '\n' && *c != '\r') return true;
            return false;
        default:
            return false;
    }
}

std::string Describe(const pugi::xml_node& node) {
    if (node.type() == pugi::node_element) return "element '" + std::string(node.name()) + "'";
    return "text";
}

}  // namespace

pugi::xml_node SkipToContent(pugi::xml_node node) {
    while (node && !IsContent(node))
        node = node.next_sibling();
    return node;
}

pugi::xml_node ExpectElement(pugi::xml_node node, std::string_view name, std::string_view within) {
    node = SkipToContent(node);
    if (!node || node.type() != pugi::node_element || std::string_view(node.name()) != name ||
        !xml_detail::InEmptyNamespace(node)) {
        const std::string found =
            node ? Describe(node) : "the end of '" + std::string(within) + "'";
        throw XmlReadError("Element '" + std::string(name) + "' was expected in '" +
                           std::string(within) + "' but " + found + " was found.");
    }
    return node;
}

void ExpectEnd(pugi::xml_node node, std::string_view within) {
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

#pragma once
// The XML parser behind XmlNode and XmlDocument, for the persistence sources that work on it
// directly (the reader's reference check and the save-form writer).

#include <pugixml.hpp>

#include "src/persistence/XmlDocument.h"
#include "src/persistence/XmlNode.h"

namespace Quillmere {

struct XmlDocument::Data {
    pugi::xml_document document;
};

namespace xml_detail {

struct ParserAccess {
    static pugi::xml_node Of(const XmlNode& node) {
        return pugi::xml_node(reinterpret_cast<pugi::xml_node_struct*>(node.node_));
    }
    static XmlNode Wrap(pugi::xml_node node) {
        XmlNode wrapped;
        wrapped.node_ = reinterpret_cast<XmlNode::Data*>(node.internal_object());
        return wrapped;
    }
    static pugi::xml_document& Of(XmlDocument& document) { return document.data_->document; }
    static const pugi::xml_document& Of(const XmlDocument& document) {
        return document.data_->document;
    }
};

}  // namespace xml_detail
}  // namespace Quillmere

#pragma once
// An XML document of the save forms; it owns its nodes. node() is the document itself: its
// children are the top-level nodes. XmlUtility parses into a document and writes one out.

#include <memory>

#include "src/persistence/XmlNode.h"

namespace Quillmere {

class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    XmlNode node() const;

private:
    friend struct xml_detail::ParserAccess;
    struct Data;

    std::unique_ptr<Data> data_;
};

}  // namespace Quillmere

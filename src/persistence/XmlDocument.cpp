/*
 * Creates the parser's document in the constructor, so node() has something to hand out from the
 * start.
 */
#include "src/persistence/XmlDocument.h"

#include "src/persistence/internal/XmlParserAccess.h"

namespace Quillmere {

XmlDocument::XmlDocument() : data_(std::make_unique<Data>()) {}

XmlDocument::~XmlDocument() = default;

XmlNode XmlDocument::node() const {
    return xml_detail::ParserAccess::Wrap(data_->document);
}

}  // namespace Quillmere

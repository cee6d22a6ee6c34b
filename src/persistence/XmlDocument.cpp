#include "src/persistence/XmlDocument.h"

#include "src/persistence/internal/PugiAccess.h"

namespace Quillmere {

XmlDocument::XmlDocument() : data_(std::make_unique<Data>()) {}

XmlDocument::~XmlDocument() = default;

XmlNode XmlDocument::node() const {
    return xml_detail::PugiAccess::Wrap(data_->document);
}

}  // namespace Quillmere

#pragma once
// The XML form of a value as text, and a value read back from XML text, for exact-bytes tests.

#include <optional>
#include <string>
#include <string_view>

#include "src/persistence/XmlUtility.h"

namespace Quillmere::test {

inline const std::string kBom = "\xEF\xBB\xBF";

template <typename T>
std::string Xml(const T& value) {
    Bytes bytes;
    XmlUtility::ObjectToXMLStream(value, bytes);
    return std::string(bytes.begin(), bytes.end());
}

template <typename T>
std::optional<T> Read(std::string_view xml) {
    std::optional<T> result;
    if (!XmlUtility::DeserializeXML(result, Bytes(xml.begin(), xml.end()))) return std::nullopt;
    return result;
}

}  // namespace Quillmere::test

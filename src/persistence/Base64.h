#pragma once
// Base64 text of byte arrays and the MD5 digests the gzip comment carries. Base64 here is the
// standard alphabet with padding and no line breaks; anything else is rejected on reading.

#include <string>
#include <string_view>

#include "src/persistence/Bytes.h"

namespace Quillmere {

inline constexpr const char* kInvalidBase64Message =
    "The input is not a valid Base-64 string as it contains a non-base 64 character, more than two "
    "padding characters, or an illegal character among the padding characters.";

std::string ToStringBase64(const Bytes& bytes);

// An empty text is no bytes. Throws FormatException (kInvalidBase64Message) for a length that is
// not a multiple of four, a character outside the alphabet, white space, or misplaced padding.
Bytes FromStringBase64(std::string_view text);

Bytes GetMD5(const Bytes& data);
std::string GetMD5asBase64(const Bytes& data);

}  // namespace Quillmere

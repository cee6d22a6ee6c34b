#pragma once
// Gzip of the serialised save bytes. A member carries the base64 MD5 of its uncompressed bytes in
// the header comment; reading accepts any gzip data and does not look at the comment.

#include <cstddef>

#include "src/persistence/Bytes.h"

namespace Quillmere {

struct ZipUtility {
    static constexpr std::size_t kCompressionBufferSize = 2048;
    static constexpr std::size_t kReadSize = 4096;

    // Replaces the bytes by one gzip member at the best compression level, produced through an
    // output buffer of `bufferSize` bytes (at least 1). Header: no name, mtime 0, OS 3 (Unix).
    static void ZipStream(Bytes& stream, std::size_t bufferSize);
    static void HandleCompression(bool compress, Bytes& stream);
    static void HandleDecompression(bool compressed, const Bytes& data, Bytes& output);
    // Decompresses every member of `data` into `output`. Truncated or damaged data throws
    // std::runtime_error and leaves `output` untouched.
    static void UnzipBytes(Bytes& output, const Bytes& data);
};

}  // namespace Quillmere

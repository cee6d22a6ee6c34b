#pragma once
// Gzip of the serialised save bytes. A member carries the base64 MD5 of its uncompressed bytes in
// the header comment; reading accepts any gzip data and does not look at the comment.

#include <cstddef>

#include "src/persistence/Bytes.h"

namespace Quillmere {

struct ZipUtility {
    static constexpr std::size_t kCompressionBufferSize = 2048;
    static constexpr std::size_t kReadSize = 4096;
    // The most bytes a decompression produces unless its caller sets its own bound: a few kilobytes
    // of gzip can inflate to gigabytes, and no save of this app comes near this.
    static constexpr std::size_t kDefaultMaxInflatedBytes = std::size_t(32) << 20;

    // Replaces the bytes by one gzip member at the best compression level, produced through an
    // output buffer of `bufferSize` bytes (at least 1). Header: no name, mtime 0, OS 3 (Unix).
    static void ZipStream(Bytes& stream, std::size_t bufferSize);
    static void HandleCompression(bool compress, Bytes& stream);
    static void HandleDecompression(bool compressed, const Bytes& data, Bytes& output,
                                    std::size_t maxBytes = kDefaultMaxInflatedBytes);
    // Decompresses every member of `data` into `output`. Truncated or damaged data, and data that
    // inflates to more than `maxBytes`, throws std::runtime_error and leaves `output` untouched;
    // inflating stops at the bound, so refusing costs no more memory than the bound.
    static void UnzipBytes(Bytes& output, const Bytes& data,
                           std::size_t maxBytes = kDefaultMaxInflatedBytes);
};

}  // namespace Quillmere

/*
 * Packs bytes into one gzip member and unpacks gzip data of one or more members through zlib. Both
 * directions run the same loop: Feed tops up the input, zlib fills a fixed-size buffer, and the
 * bytes produced are appended to a local result. That result replaces the caller's bytes only
 * after the stream has ended properly, so an exception in the loop leaves them as they were.
 */
#include "src/persistence/ZipUtility.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "src/persistence/Base64.h"

namespace Quillmere {
namespace {

// 15 is zlib's largest window (32 KB); adding 16 selects the gzip wrapper, so inflating with this
// value rejects data in the plain zlib wrapper.
constexpr int kGzipWindowBits = 15 + 16;
constexpr int kMemLevel = 8;
// The OS byte zlib writes for its own headers on the platforms we ship to.
constexpr int kUnixOsCode = 3;
constexpr std::size_t kMaxFeed = std::numeric_limits<uInt>::max();

std::string ZlibMessage(const z_stream& stream, int code) {
    if (stream.msg != nullptr) return stream.msg;
    return "zlib error " + std::to_string(code);
}

// Hands zlib the next slice of a buffer that may exceed its 32-bit counters.
void Feed(z_stream& stream, const Bytes& data, std::size_t& fed) {
    if (stream.avail_in != 0 || fed == data.size()) return;
    // With more than 4 GB the data goes in slices: 5,000,000,000 bytes are fed as 4,294,967,295
    // and then 705,032,705.
    const std::size_t count = std::min(kMaxFeed, data.size() - fed);
    stream.next_in = const_cast<Bytef*>(data.data() + fed);
    stream.avail_in = static_cast<uInt>(count);
    fed += count;
}

// Not copyable, because two copies would share one zlib state and both would free it. If the
// constructor throws, the destructor does not run, so deflateEnd only follows a successful init.
struct DeflateStream {
    z_stream stream{};
    DeflateStream() {
        const int code = deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, kGzipWindowBits,
                                      kMemLevel, Z_DEFAULT_STRATEGY);
        if (code != Z_OK) throw std::runtime_error("gzip: " + ZlibMessage(stream, code));
    }
    ~DeflateStream() { deflateEnd(&stream); }
    DeflateStream(const DeflateStream&) = delete;
    DeflateStream& operator=(const DeflateStream&) = delete;
};

struct InflateStream {
    z_stream stream{};
    InflateStream() {
        const int code = inflateInit2(&stream, kGzipWindowBits);
        if (code != Z_OK) throw std::runtime_error("gunzip: " + ZlibMessage(stream, code));
    }
    ~InflateStream() { inflateEnd(&stream); }
    InflateStream(const InflateStream&) = delete;
    InflateStream& operator=(const InflateStream&) = delete;
};

}  // namespace

void ZipUtility::ZipStream(Bytes& stream, std::size_t bufferSize) {
    if (bufferSize == 0) throw std::invalid_argument("ZipStream: bufferSize must be at least 1");
    const std::size_t chunk = std::min(bufferSize, kMaxFeed);

    // zlib keeps a pointer to the comment until the header is written, so it must outlive deflate.
    std::string comment = GetMD5asBase64(stream);
    // Zeroed fields leave out the file name and extra data; the fixed time and OS make the header
    // depend on the input alone.
    gz_header header{};
    header.time = 0;
    header.os = kUnixOsCode;
    header.comment = reinterpret_cast<Bytef*>(comment.data());

    DeflateStream deflater;
    z_stream& z = deflater.stream;
    // Has to follow deflateInit2 and precede the first deflate call, which may already write the
    // header.
    int code = deflateSetHeader(&z, &header);
    if (code != Z_OK) throw std::runtime_error("gzip: " + ZlibMessage(z, code));

    Bytes compressed;
    Bytes buffer(chunk);
    std::size_t fed = 0;
    do {
        Feed(z, stream, fed);
        // Z_FINISH is sent once no input is left, then repeated until Z_STREAM_END. Five bytes
        // take one Z_NO_FLUSH pass before finishing; an empty stream starts with Z_FINISH and
        // still yields a valid member.
        const int flush = (z.avail_in == 0 && fed == stream.size()) ? Z_FINISH : Z_NO_FLUSH;
        z.next_out = buffer.data();
        z.avail_out = static_cast<uInt>(buffer.size());
        code = deflate(&z, flush);
        if (code == Z_STREAM_ERROR) throw std::runtime_error("gzip: " + ZlibMessage(z, code));
        compressed.insert(
            compressed.end(), buffer.begin(),
            buffer.begin() + static_cast<std::ptrdiff_t>(buffer.size() - z.avail_out));
    } while (code != Z_STREAM_END);
    stream = std::move(compressed);
}

void ZipUtility::HandleCompression(bool compress, Bytes& stream) {
    if (compress) ZipStream(stream, kCompressionBufferSize);
}

void ZipUtility::HandleDecompression(bool compressed, const Bytes& data, Bytes& output,
                                     std::size_t maxBytes) {
    if (compressed) {
        UnzipBytes(output, data, maxBytes);
    } else {
        output = data;
    }
}

void ZipUtility::UnzipBytes(Bytes& output, const Bytes& data, std::size_t maxBytes) {
    if (data.empty()) throw std::runtime_error("gunzip: no data (unexpected end of gzip data)");

    InflateStream inflater;
    z_stream& z = inflater.stream;
    Bytes result;
    Bytes buffer(kReadSize);
    std::size_t fed = 0;
    for (;;) {
        Feed(z, data, fed);
        z.next_out = buffer.data();
        z.avail_out = static_cast<uInt>(buffer.size());
        const int code = inflate(&z, Z_NO_FLUSH);
        const std::size_t produced = buffer.size() - z.avail_out;
        // result.size() never exceeds maxBytes, so the subtraction cannot wrap. With a bound of
        // 10000 and 8192 bytes kept, this pass may add 1808 bytes but not 1809.
        if (produced > maxBytes - result.size()) {
            throw std::runtime_error("gunzip: the data inflates to more than " +
                                     std::to_string(maxBytes) + " bytes");
        }
        result.insert(result.end(), buffer.begin(),
                      buffer.begin() + static_cast<std::ptrdiff_t>(produced));
        if (code == Z_STREAM_END) {
            // Ends only when the input is used up. Bytes left over are read as another member, so
            // trailing junk fails instead of being ignored.
            if (z.avail_in == 0 && fed == data.size()) break;
            // Concatenated members form one gzip file; each must be complete and valid.
            const int reset = inflateReset(&z);
            if (reset != Z_OK) throw std::runtime_error("gunzip: " + ZlibMessage(z, reset));
            continue;
        }
        if (code == Z_OK) continue;
        // With room for output, a buffer error means the input ran out before the member ended.
        if (code == Z_BUF_ERROR) throw std::runtime_error("gunzip: unexpected end of gzip data");
        if (code == Z_DATA_ERROR || code == Z_NEED_DICT) {
            throw std::runtime_error("gunzip: invalid gzip data: " + ZlibMessage(z, code));
        }
        throw std::runtime_error("gunzip: " + ZlibMessage(z, code));
    }
    output = std::move(result);
}

}  // namespace Quillmere

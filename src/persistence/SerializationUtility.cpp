/*
 * Holds the steps of serialization that do not depend on the object's type. ThrowTooLarge is
 * called inside the header templates' try blocks, so its error ends as a logged failure when
 * writing and as a reason when reading, whereas exceptions from WriteFile and ReadFile go on to
 * the caller.
 */
#include "src/persistence/SerializationUtility.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>

namespace Quillmere {

void SerializationUtility::LogFailure(std::string_view message, std::exception_ptr exception) {
    DevLog::LogError(kLogCategory, "Error on Serialization: " + std::string(message));
    DevLog::LogException(kLogCategory, exception);
}

void SerializationUtility::ThrowTooLarge(std::size_t size, std::size_t maxBytes) {
    throw std::length_error("the data is " + std::to_string(size) +
                            " bytes of XML, more than the " + std::to_string(maxBytes) +
                            " bytes allowed");
}

void SerializationUtility::WriteFile(const std::filesystem::path& file, const Bytes& bytes) {
    // Cleared so that a code left by an earlier call is not reported as this one's; EIO stands in
    // when the stream sets none.
    errno = 0;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing flushes the buffer, so a write that fails only then still reaches the check below;
    // the destructor would drop the error.
    if (out) out.close();
    if (!out)
        throw std::filesystem::filesystem_error(
            "Could not write the file", file,
            std::error_code(errno != 0 ? errno : EIO, std::generic_category()));
}

Bytes SerializationUtility::ReadFile(const std::filesystem::path& file) {
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        const std::error_code error =
            errno != 0 ? std::error_code(errno, std::generic_category())
                       : std::make_error_code(std::errc::no_such_file_or_directory);
        throw std::filesystem::filesystem_error("Could not open the file", file, error);
    }
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw std::filesystem::filesystem_error("Could not read the file", file,
                                                std::make_error_code(std::errc::io_error));
    return bytes;
}

}  // namespace Quillmere

#pragma once
// Exception types the framework declares for its callers; nothing in the framework raises them.

#include <stdexcept>
#include <string>

namespace Quillmere {

class NotInitializedException : public std::runtime_error {
public:
    explicit NotInitializedException(const std::string& message) : std::runtime_error(message) {}
};

class NoDataException : public std::runtime_error {
public:
    explicit NoDataException(const std::string& message) : std::runtime_error(message) {}
};

class VersionMismatchException : public std::runtime_error {
public:
    VersionMismatchException() : std::runtime_error("Version mismatch") {}
    explicit VersionMismatchException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Quillmere

#pragma once
// The errors of text formatting: a malformed composite format or number format, and a format
// text that is missing altogether. Their messages are the texts callers compare against.

#include <stdexcept>
#include <string>

namespace Quillmere {

class FormatException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;

    static constexpr const char* kBadFormat = "Input string was not in a correct format.";
    static constexpr const char* kIndexOutOfRange =
        "Index (zero based) must be greater than or equal to zero and less than the size of the "
        "argument list.";
    static constexpr const char* kBadFormatSpecifier = "Format specifier was invalid.";
};

class ArgumentNullException : public std::invalid_argument {
public:
    explicit ArgumentNullException(const std::string& parameter)
        : std::invalid_argument("Value cannot be null. (Parameter '" + parameter + "')"),
          parameter_(parameter) {}

    const std::string& paramName() const { return parameter_; }

private:
    std::string parameter_;
};

}  // namespace Quillmere

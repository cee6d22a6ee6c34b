#pragma once
// A value of a parsed JSON document, as the record forms read it. A handle the size of a pointer,
// empty when it names nothing (a member that is not there); the document owns the value.
//
// The errors are the JSON library's own (nlohmann::json::exception), so that callers catch one
// kind for malformed text and for values of the wrong type alike.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Quillmere {

namespace json_detail {
struct LibraryAccess;
}

class JsonValue {
public:
    JsonValue() = default;

    explicit operator bool() const { return value_ != nullptr; }
    bool isNull() const;
    bool isBoolean() const;
    bool isNumber() const;
    bool isString() const;
    bool isObject() const;
    bool isArray() const;

    bool GetBoolean() const;
    double GetDouble() const;
    std::string GetString() const;
    // A whole number within [min, max]: an integer, or a floating value without a fraction. Any
    // other number or type throws.
    std::int64_t GetInteger(std::int64_t min, std::int64_t max) const;

    // The member of an object; empty when there is none.
    JsonValue Find(std::string_view name) const;
    // The items of an array.
    std::size_t size() const;
    JsonValue At(std::size_t index) const;

    // Throws the library's type error: "type must be <expected>, but is <type>".
    [[noreturn]] void ThrowType(std::string_view expected) const;

private:
    friend struct json_detail::LibraryAccess;
    struct Data;

    const Data* value_ = nullptr;
};

}  // namespace Quillmere

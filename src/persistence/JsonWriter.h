#pragma once
// Builds one JSON value step by step for the record forms: values, objects of named members and
// arrays, then the compact text. Objects keep their members in the order they were written, or
// sorted by name. The JSON library stays behind it in the source file.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Quillmere {

namespace json_detail {
struct LibraryAccess;
}

class JsonWriter {
public:
    enum class MemberOrder { ByName, AsWritten };

    explicit JsonWriter(MemberOrder order);
    ~JsonWriter();
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    // Inside an object every value follows its Key.
    void Null();
    void Bool(bool value);
    void Int(std::int64_t value);
    void Double(double value);
    void String(std::string_view value);
    void BeginObject();
    void Key(std::string_view name);
    void EndObject();
    void BeginArray();
    void EndArray();

    // The value written, as compact text. Text that is not UTF-8 throws the JSON library's
    // error (a nlohmann::json::exception).
    std::string Dump() const;

private:
    friend struct json_detail::LibraryAccess;
    struct Data;

    std::unique_ptr<Data> data_;
};

}  // namespace Quillmere

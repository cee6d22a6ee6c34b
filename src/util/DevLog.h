#pragma once
// The developer log: every framework and game component reports through it on a channel. An entry
// reaches the engine log as "[PRODUCT][Channel]: message"; only errors, assertions and exceptions
// are forwarded, warnings and plain messages are dropped. Formatted overloads format first (so a
// broken format is visible in the message) and then follow the same path.

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Debug.h"
#include "src/util/Format.h"

namespace engine {
class Object;
}

namespace Quillmere {

// A format text that may be absent, as a null `const char*` is.
class FormatText {
public:
    FormatText(const char* text) : text_(text ? std::optional<std::string_view>(text) : std::nullopt) {}
    FormatText(std::string_view text) : text_(text) {}
    FormatText(const std::string& text) : text_(std::string_view(text)) {}
    FormatText(std::nullptr_t) {}
    const std::optional<std::string_view>& text() const { return text_; }

private:
    std::optional<std::string_view> text_;
};

class DevLog {
public:
    using LogType = engine::LogType;
    using Object = engine::Object;

    // The upper-cased last segment of the application identifier, computed once per process.
    static const std::string& Tag();
    // The product tag for an identifier ("com.quillmere.arena" gives "ARENA").
    static std::string TagFor(std::string_view identifier);

    static void Log(LogType logType, std::string_view category, std::string_view message) {
        Write(nullptr, logType, category, message);
    }
    static void Log(const Object* context, LogType logType, std::string_view category,
                    std::string_view message) {
        Write(context, logType, category, message);
    }
    static void Log(std::string_view category, std::string_view message) {
        Write(nullptr, LogType::Log, category, message);
    }
    static void Log(const Object* context, std::string_view category, std::string_view message) {
        Write(context, LogType::Log, category, message);
    }
    static void LogWarning(std::string_view category, std::string_view message) {
        Write(nullptr, LogType::Warning, category, message);
    }
    static void LogWarning(const Object* context, std::string_view category,
                           std::string_view message) {
        Write(context, LogType::Warning, category, message);
    }
    static void LogError(std::string_view category, std::string_view message) {
        Write(nullptr, LogType::Error, category, message);
    }
    static void LogError(const Object* context, std::string_view category,
                         std::string_view message) {
        Write(context, LogType::Error, category, message);
    }

    template <typename A, typename... Rest>
    static void Log(LogType logType, std::string_view category, FormatText format, const A& a,
                    const Rest&... rest) {
        const FormatArg args[] = {a, rest...};
        Write(nullptr, logType, category, FormatSafely(format, args));
    }
    template <typename A, typename... Rest>
    static void Log(const Object* context, LogType logType, std::string_view category,
                    FormatText format, const A& a, const Rest&... rest) {
        const FormatArg args[] = {a, rest...};
        Write(context, logType, category, FormatSafely(format, args));
    }
    template <typename A, typename... Rest>
    static void Log(std::string_view category, FormatText format, const A& a, const Rest&... rest) {
        const FormatArg args[] = {a, rest...};
        Write(nullptr, LogType::Log, category, FormatSafely(format, args));
    }
    template <typename A, typename... Rest>
    static void Log(const Object* context, std::string_view category, FormatText format,
                    const A& a, const Rest&... rest) {
        const FormatArg args[] = {a, rest...};
        Write(context, LogType::Log, category, FormatSafely(format, args));
    }
    template <typename A, typename... Rest>
    static void LogError(std::string_view category, FormatText format, const A& a,
                         const Rest&... rest) {
        const FormatArg args[] = {a, rest...};
        Write(nullptr, LogType::Error, category, FormatSafely(format, args));
    }

    // Goes to the engine's exception log whatever the forwarded types; the channel is not shown.
    static void LogException(std::string_view category, const std::exception& exception);
    static void LogException(std::string_view category, std::exception_ptr exception);

    // Composite formatting that turns the formatter's argument and format errors into notes
    // appended to the format text; any other failure propagates.
    static std::string FormatSafely(FormatText format, std::span<const FormatArg> args);

private:
    static void Write(const Object* context, LogType type, std::string_view category,
                      std::string_view message);
};

}  // namespace Quillmere

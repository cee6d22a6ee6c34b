#pragma once
// The engine log: every entry goes to stderr and to the listeners, with the stack trace that the
// application's per-type setting asks for.

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

enum class StackTraceLogType { None = 0, ScriptOnly = 1, Full = 2 };

const char* ToString(LogType type);

struct LogEntry {
    LogType type = LogType::Log;
    std::string message;     // the entry as written, e.g. "[TAG][Core]: text"
    std::string stackTrace;  // empty when the type's stack-trace kind is None
    const Object* context = nullptr;
};

class Debug {
public:
    using Listener = std::function<void(const LogEntry&)>;

    static void Log(std::string_view message, const Object* context = nullptr);
    static void LogWarning(std::string_view message, const Object* context = nullptr);
    static void LogError(std::string_view message, const Object* context = nullptr);
    static void LogAssertion(std::string_view message, const Object* context = nullptr);
    // Writes the exception's type, message and the stack trace of the place that logs it.
    static void LogException(const std::exception& exception, const Object* context = nullptr);
    static void LogException(std::exception_ptr exception, const Object* context = nullptr);

    // One entry of the given type; a non-empty tag is written as "tag: message".
    static void Write(LogType type, std::string_view message, const Object* context = nullptr);
    static void Write(LogType type, std::string_view tag, std::string_view message,
                      const Object* context);

    // Listeners see every entry, in the order added; the id removes the listener again.
    static std::uint64_t AddListener(Listener listener);
    static void RemoveListener(std::uint64_t id);

    // Off, entries reach only the listeners (tests that expect errors keep stderr readable).
    static void SetWriteToStderr(bool on);
    static bool writeToStderr();
};

// Collects entries while it lives; tests assert on the exact lines.
class LogCapture {
public:
    explicit LogCapture(bool silenceStderr = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const { return entries_; }
    std::vector<std::string> messages() const;
    std::vector<std::string> messages(LogType type) const;
    bool Contains(std::string_view fragment) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
    std::uint64_t id_ = 0;
    bool previousStderr_ = true;
};

}  // namespace engine

/*
 * Turns each log call into a LogEntry, writes it to stderr if that is on, and hands it to the
 * listeners. The public logging functions only shape the text; Emit does the rest, asking
 * Application for the trace kind of the type. The listener list and the stderr switch sit in one
 * shared LogState, which LogCapture uses for its lifetime by adding a listener and, by default,
 * silencing stderr.
 */
#include "engine/core/Debug.h"

#include <cstdio>
#include <typeinfo>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/StackTrace.h"

namespace engine {
namespace {

struct LogState {
    Event<const LogEntry&> listeners;
    bool toStderr = true;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* StderrPrefix(LogType type) {
    switch (type) {
        case LogType::Error:
            return "Error: ";
        case LogType::Assert:
            return "Assert: ";
        case LogType::Warning:
            return "Warning: ";
        case LogType::Exception:
            return "Exception: ";
        case LogType::Log:
            break;
    }
    return "";
}

void Emit(LogType type, std::string message, const Object* context) {
    LogEntry entry{type, std::move(message),
                   detail::CaptureStackTrace(Application::GetStackTraceLogType(type), 2), context};
    LogState& s = State();
    if (s.toStderr) {
        // The trace follows the newline directly, so an empty one adds nothing to the output.
        std::fprintf(stderr, "%s%s\n%s", StderrPrefix(type), entry.message.c_str(),
                     entry.stackTrace.c_str());
        std::fflush(stderr);
    }
    // The entry is a local passed by reference, so a listener that needs it later has to copy it,
    // as LogCapture does.
    s.listeners.Invoke(entry);
}

std::string Describe(const std::exception& e) {
    // On a reference to a polymorphic object, typeid gives the object's real type rather than
    // std::exception.
    return detail::Demangle(typeid(e).name()) + ": " + e.what();
}

}  // namespace

const char* ToString(LogType type) {
    switch (type) {
        case LogType::Error:
            return "Error";
        case LogType::Assert:
            return "Assert";
        case LogType::Warning:
            return "Warning";
        case LogType::Log:
            return "Log";
        case LogType::Exception:
            return "Exception";
    }
    return "Unknown";
}

void Debug::Log(std::string_view message, const Object* context) {
    Emit(LogType::Log, std::string(message), context);
}
void Debug::LogWarning(std::string_view message, const Object* context) {
    Emit(LogType::Warning, std::string(message), context);
}
void Debug::LogError(std::string_view message, const Object* context) {
    Emit(LogType::Error, std::string(message), context);
}
void Debug::LogAssertion(std::string_view message, const Object* context) {
    Emit(LogType::Assert, std::string(message), context);
}

void Debug::LogException(const std::exception& exception, const Object* context) {
    Emit(LogType::Exception, Describe(exception), context);
}

void Debug::LogException(std::exception_ptr exception, const Object* context) {
    if (!exception) return;
    // An exception_ptr cannot be read directly, so it is rethrown and described inside the catch,
    // where e is still alive. A thrown value that does not derive from std::exception gets a fixed
    // text.
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        Emit(LogType::Exception, Describe(e), context);
    } catch (...) {
        Emit(LogType::Exception, "unknown exception", context);
    }
}

void Debug::Write(LogType type, std::string_view message, const Object* context) {
    Emit(type, std::string(message), context);
}

void Debug::Write(LogType type, std::string_view tag, std::string_view message,
                  const Object* context) {
    if (tag.empty()) {
        Emit(type, std::string(message), context);
        return;
    }
    std::string text;
    // The 2 is for ": "; tag "NET" with message "up" gives "NET: up", 7 characters.
    text.reserve(tag.size() + 2 + message.size());
    text.append(tag).append(": ").append(message);
    Emit(type, std::move(text), context);
}

std::uint64_t Debug::AddListener(Listener listener) {
    return State().listeners.AddListener(std::move(listener));
}
void Debug::RemoveListener(std::uint64_t id) {
    State().listeners.RemoveListener(id);
}
void Debug::SetWriteToStderr(bool on) {
    State().toStderr = on;
}
bool Debug::writeToStderr() {
    return State().toStderr;
}

// The switch is saved before the body changes it. A capture nested in a silencing one saves false
// and restores false, so stderr stays silent until the outer one ends.
LogCapture::LogCapture(bool silenceStderr) : previousStderr_(Debug::writeToStderr()) {
    if (silenceStderr) Debug::SetWriteToStderr(false);
    id_ = Debug::AddListener([this](const LogEntry& e) { entries_.push_back(e); });
}

LogCapture::~LogCapture() {
    // The listener captured this, so it must be gone before entries_ is destroyed.
    Debug::RemoveListener(id_);
    Debug::SetWriteToStderr(previousStderr_);
}

std::vector<std::string> LogCapture::messages() const {
    std::vector<std::string> out;
    for (const auto& e : entries_)
        out.push_back(e.message);
    return out;
}

std::vector<std::string> LogCapture::messages(LogType type) const {
    std::vector<std::string> out;
    for (const auto& e : entries_) {
        if (e.type == type) out.push_back(e.message);
    }
    return out;
}

// Looks within one message at a time; an empty fragment matches as soon as there is an entry.
bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& e : entries_) {
        if (e.message.find(fragment) != std::string::npos) return true;
    }
    return false;
}

}  // namespace engine

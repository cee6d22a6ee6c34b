/*
 * Drops entries of the types that are not forwarded, then gives the rest a prefix of product tag
 * and channel and hands them to the engine log. Formatted calls pass through FormatSafely first,
 * so their text is built even when Write then discards it. LogException goes around Write, and so
 * around both the filter and the prefix.
 */
#include "src/util/DevLog.h"

#include <cctype>

#include "engine/core/Application.h"
#include "engine/core/StackTrace.h"

namespace Quillmere {
namespace {

std::optional<std::string> cachedTag;

bool IsForwarded(engine::LogType type) {
    return type == engine::LogType::Error || type == engine::LogType::Assert ||
           type == engine::LogType::Exception;
}

}  // namespace

std::string DevLog::TagFor(std::string_view identifier) {
    std::string upper(identifier);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::size_t dot = upper.rfind('.');
    return dot == std::string::npos ? upper : upper.substr(dot + 1);
}

const std::string& DevLog::Tag() {
    if (!cachedTag) cachedTag = TagFor(engine::Application::identifier());
    return *cachedTag;
}

void DevLog::Write(const Object* context, LogType type, std::string_view category,
                   std::string_view message) {
    if (!IsForwarded(type)) return;
    // The initialiser of this static runs once, at the first forwarded entry, so the frame prefix
    // is registered a single time.
    static const bool hidden = [] {
        engine::detail::HideFramesOf("Quillmere::DevLog::");
        return true;
    }();
    (void)hidden;
    std::string tag;
    // The 4 is for the brackets: ARENA and Audio need 5 + 5 + 4 = 14 characters.
    tag.reserve(Tag().size() + category.size() + 4);
    tag.append("[").append(Tag()).append("][").append(category).append("]");
    engine::Debug::Write(type, tag, message, context);
}

void DevLog::LogException(std::string_view, const std::exception& exception) {
    engine::Debug::LogException(exception);
}

void DevLog::LogException(std::string_view, std::exception_ptr exception) {
    engine::Debug::LogException(exception);
}

std::string DevLog::FormatSafely(FormatText format, std::span<const FormatArg> args) {
    try {
        if (!format.text()) return Format(static_cast<const char*>(nullptr), args);
        return Format(*format.text(), args);
    } catch (const ArgumentNullException& e) {
        // The format text goes in as an argument, so its own braces are not parsed again.
        if (format.text()) return Format("{0} (ARGUMENT NULL EXCEPTION: {1})", *format.text(), e.what());
        return Format("(ARGUMENT NULL EXCEPTION: {0})", e.what());
    } catch (const FormatException& e) {
        return Format("{0} (FORMAT EXCEPTION: {1})", *format.text(), e.what());
    }
}

}  // namespace Quillmere

/*
 * Turns the calling thread's stack into text for the log. CaptureStackTrace collects the return
 * addresses, looks each one up with dladdr and demangles its name; in ScriptOnly mode IsOwnFrame
 * then drops names that begin with a built-in or registered prefix. HideFramesOf adds to that
 * shared prefix list, so it affects only traces taken afterwards.
 */
#include "engine/core/StackTrace.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <cstdlib>
#include <vector>
#include <memory>
#include <string_view>

namespace engine::detail {
namespace {

// The qualified name of a demangled symbol, without the return type that templates carry
// ("void std::foo<int>(...)" gives "std::foo<int>(...)").
std::string_view QualifiedName(std::string_view symbol) {
    // Depth counts open brackets, so spaces inside template arguments are passed over and the
    // first space outside them ends a return type. The argument list's opening parenthesis stops
    // the search: "engine::Foo(int, int)" comes back whole.
    int depth = 0;
    for (std::size_t i = 0; i < symbol.size(); ++i) {
        const char c = symbol[i];
        if (c == '<' || c == '(') ++depth;
        if (c == '>' || c == ')') --depth;
        if (c == ' ' && depth == 0) return symbol.substr(i + 1);
        if (c == '(' && depth == 1) break;
    }
    return symbol;
}

std::vector<std::string>& ExtraHidden() {
    // Built on first use, so a prefix can be registered even from another file's static
    // initialiser.
    static std::vector<std::string> prefixes;
    return prefixes;
}

// Frames of the program's own code: not the log's own machinery, the standard library, the test
// framework or the C runtime.
bool IsOwnFrame(std::string_view symbol) {
    if (symbol.empty()) return false;
    const std::string_view name = QualifiedName(symbol);
    constexpr std::string_view hidden[] = {"engine::Debug::",
                                           "engine::detail::CaptureStackTrace",
                                           "engine::LogCapture",
                                           "std::",
                                           "__gnu_cxx::",
                                           "testing::",
                                           "__libc_",
                                           "_start",
                                           "main"};
    for (std::string_view h : hidden) {
        if (name.starts_with(h)) return false;
    }
    for (const std::string& h : ExtraHidden()) {
        if (name.starts_with(h)) return false;
    }
    return true;
}

}  // namespace

void HideFramesOf(std::string prefix) {
    auto& list = ExtraHidden();
    if (std::find(list.begin(), list.end(), prefix) == list.end()) list.push_back(std::move(prefix));
}

std::string Demangle(const char* mangled) {
    if (!mangled) return {};
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it must be released with free, not
    // delete.
    std::unique_ptr<char, void (*)(void*)> out(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    // Plain C names do not demangle and come back unchanged.
    return status == 0 && out ? std::string(out.get()) : std::string(mangled);
}

std::string CaptureStackTrace(StackTraceLogType kind, int skip) {
    if (kind == StackTraceLogType::None) return {};
    constexpr int kMaxFrames = 64;
    void* frames[kMaxFrames];
    const int count = backtrace(frames, kMaxFrames);
    std::string out;
    // Frame 0 is this function itself, hence the extra one: skip 0 starts at the direct caller,
    // and skip 2 starts at frame 3, leaving at most 61 of the 64.
    for (int i = skip + 1; i < count; ++i) {
        Dl_info info{};
        std::string symbol;
        if (dladdr(frames[i], &info) && info.dli_sname) symbol = Demangle(info.dli_sname);
        if (kind == StackTraceLogType::ScriptOnly) {
            if (!IsOwnFrame(symbol)) continue;
            out += "  at " + symbol + "\n";
            continue;
        }
        // Full keeps a frame even without a name; the module then still hints at where it lies.
        const char* module = info.dli_fname ? info.dli_fname : "?";
        out += "  at " + (symbol.empty() ? std::string("?") : symbol) + " (" + module + ")\n";
    }
    return out;
}

}  // namespace engine::detail

/*
 * Rewrites the format in two substitution passes, compiles the result and matches the whole input
 * against it, then copies out the groups C0, C1 and so on. Escaping has to come before the
 * placeholder pass, because that pass inserts parentheses, a question mark and a plus which must
 * keep their special meaning. The two rewriting patterns are shared by all calls and made under a
 * lock, while the format's own pattern is compiled anew on each call. Compiled code and match data
 * are held by owning pointers, so they are freed on a throw as well.
 */
#include "src/util/StringUnformat.h"

#include <pcre2.h>

#include <memory>
#include <mutex>
#include <stdexcept>

namespace Quillmere {

namespace {

struct CodeDeleter {
    void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};
using Code = std::unique_ptr<pcre2_code, CodeDeleter>;

struct MatchDataDeleter {
    void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};
using MatchData = std::unique_ptr<pcre2_match_data, MatchDataDeleter>;

// A negative length means that the code is unknown or its text did not fit the buffer. Otherwise
// the library ends the text with a zero, where the string stops.
std::string ErrorText(int code) {
    PCRE2_UCHAR buffer[256];
    const int length = pcre2_get_error_message(code, buffer, sizeof buffer);
    return length < 0 ? "unknown error" : std::string(reinterpret_cast<char*>(buffer));
}

// The offset in the message counts bytes of the pattern given here. For a caller's format that is
// the rewritten text, with its leading ^ and added backslashes, so it can differ from the position
// in the format.
Code Compile(std::string_view pattern, uint32_t options) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                     options, &error, &offset, nullptr);
    if (!code)
        throw std::invalid_argument("format does not make a valid expression: " + ErrorText(error) +
                                    " at offset " + std::to_string(offset));
    return Code(code);
}

// The two rewriting patterns are compiled once; after that they are only read, which PCRE2
// allows from any number of threads.
struct Rewriters {
    const pcre2_code* specialCharacters;
    const pcre2_code* placeholders;
};

Rewriters GetRewriters() {
    static std::mutex mutex;
    static Code specialCharacters;
    static Code placeholders;
    std::lock_guard<std::mutex> lock(mutex);
    // The pointer tested is the one assigned last: a throw from either Compile leaves it null, and
    // the next call starts over.
    if (!specialCharacters) {
        placeholders = Compile(R"(\{(\d+)\})", 0);
        specialCharacters = Compile(R"([\[\^\$\.\|\?\*\+\(\)])", 0);
    }
    return {specialCharacters.get(), placeholders.get()};
}

std::string ReplaceAll(const pcre2_code* code, const std::string& subject,
                       std::string_view replacement) {
    // A first guess that may be too small: ten "{0}" are 30 bytes and get 76, but become ten
    // "(?<C0>.+)", 90 bytes and a closing zero. The call then reports the length needed, and the
    // second attempt has room.
    std::string out(subject.size() * 2 + 16, '\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        PCRE2_SIZE length = out.size();
        const int rc = pcre2_substitute(
            code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), 0,
            PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH, nullptr, nullptr,
            reinterpret_cast<PCRE2_SPTR>(replacement.data()), replacement.size(),
            reinterpret_cast<PCRE2_UCHAR*>(out.data()), &length);
        if (rc >= 0) {
            out.resize(length);
            return out;
        }
        if (rc != PCRE2_ERROR_NOMEMORY) throw std::runtime_error(ErrorText(rc));
        out.resize(length);
    }
    throw std::runtime_error("format rewrite did not fit");
}

}  // namespace

std::vector<std::string> StringUnformat::Unformat(std::string_view input,
                                                  std::string_view formatString) {
    const Rewriters rewriters = GetRewriters();
    // "{0} of {1}?" becomes "{0} of {1}\?" here, braces untouched, and then "(?<C0>.+) of
    // (?<C1>.+)\?".
    std::string pattern =
        ReplaceAll(rewriters.specialCharacters, std::string(formatString), "\\$0");
    const std::string groups = ReplaceAll(rewriters.placeholders, pattern, "(?<C${1}>.+)");
    pattern = "^" + groups + "$";
    // A placeholder used twice names two groups alike; the first one is read.
    const Code code = Compile(pattern, PCRE2_DUPNAMES);

    const MatchData match(pcre2_match_data_create_from_pattern(code.get(), nullptr));
    if (!match) throw std::bad_alloc();
    std::vector<std::string> parts;
    // An empty view may carry a null pointer; the matcher gets a real address.
    const char* subject = input.empty() ? "" : input.data();
    if (pcre2_match(code.get(), reinterpret_cast<PCRE2_SPTR>(subject), input.size(), 0, 0,
                    match.get(), nullptr) < 0)
        return parts;
    // Parts come in the order of their numbers, not of their places in the format. With "{0}{1}"
    // the input "12345" gives "1234" and "5", as the first group takes all it can.
    for (int i = 0;; ++i) {
        std::string name = "C";
        name += std::to_string(i);
        PCRE2_UCHAR* text = nullptr;
        PCRE2_SIZE length = 0;
        if (pcre2_substring_get_byname(match.get(), reinterpret_cast<PCRE2_SPTR>(name.c_str()),
                                       &text, &length) < 0)
            break;
        parts.emplace_back(reinterpret_cast<const char*>(text), length);
        pcre2_substring_free(text);
    }
    return parts;
}

}  // namespace Quillmere

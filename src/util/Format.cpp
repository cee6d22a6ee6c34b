#include "src/util/Format.h"

namespace Quillmere {

namespace {

// An index or alignment stops growing at this size, as in .NET; the digit after it is an error.
constexpr std::size_t kIndexLimit = 1000000;
constexpr int kWidthLimit = 1000000;

[[noreturn]] void BadFormat() {
    throw FormatException(FormatException::kBadFormat);
}

// The length .NET pads against: UTF-16 code units, one per code point below U+10000, two above.
std::size_t Utf16Length(std::string_view text) {
    std::size_t length = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Continuation bytes (10xxxxxx) count nothing and a lead byte counts one, with one more
        // for a four-byte sequence. So "é", two bytes, gives 1, and an emoji of four bytes gives
        // 2.
        if ((byte & 0xC0) != 0x80) ++length;
        if (byte >= 0xF0) ++length;
    }
    return length;
}

// The format text of one item, from after its ':' to its closing '}'. Inside it "{{" and "}}"
// stand for single braces; a lone '{' is an error. Without doubled braces the text is a view of
// the composite format; with them it is unescaped into a buffer on the stack, or, past that
// buffer's size, into a string of its own.
class ItemFormat {
public:
    // Returns the position of the closing '}'.
    std::size_t Read(std::string_view format, std::size_t pos) {
        const std::size_t start = pos;
        bool escaped = false;
        while (true) {
            if (pos == format.size()) BadFormat();
            const char ch = format[pos];
            if (ch == '{' || ch == '}') {
                const bool doubled = pos + 1 < format.size() && format[pos + 1] == ch;
                if (!doubled) {
                    if (ch == '{') BadFormat();
                    break;
                }
                escaped = true;
                ++pos;
            }
            ++pos;
        }
        text_ = format.substr(start, pos - start);
        if (escaped) Unescape();
        return pos;
    }

    std::string_view Text() const { return text_; }

private:
    static constexpr std::size_t kInline = 128;

    void Unescape() {
        char* target = inline_;
        if (text_.size() > kInline) {
            spill_.resize(text_.size());
            target = spill_.data();
        }
        std::size_t length = 0;
        for (std::size_t i = 0; i < text_.size(); ++i) {
            target[length++] = text_[i];
            if (text_[i] == '{' || text_[i] == '}') ++i;
        }
        text_ = std::string_view(target, length);
    }

    std::string_view text_;
    char inline_[kInline];
    std::string spill_;
};

void AppendComposite(std::string& out, const CultureInfo& culture, std::string_view format,
                     std::span<const FormatArg> args) {
    const std::size_t length = format.size();
    std::size_t pos = 0;
    while (true) {
        char ch = '\0';
        while (pos < length) {
            const std::size_t brace = format.find_first_of("{}", pos);
            const std::size_t end = brace == std::string_view::npos ? length : brace;
            out.append(format.data() + pos, end - pos);
            pos = end;
            if (pos == length) break;
            ch = format[pos++];
            const bool doubled = pos < length && format[pos] == ch;
            if (!doubled) {
                if (ch == '}') BadFormat();
                --pos;
                break;
            }
            ++pos;
            out += ch;
        }
        if (pos == length) return;

        // At "{": index, then optional ",alignment" and ":format", then "}".
        ++pos;
        if (pos == length || (ch = format[pos]) < '0' || ch > '9') BadFormat();
        std::size_t index = 0;
        do {
            index = index * 10 + static_cast<std::size_t>(ch - '0');
            if (++pos == length) BadFormat();
            ch = format[pos];
        } while (ch >= '0' && ch <= '9' && index < kIndexLimit);
        if (index >= args.size()) throw FormatException(FormatException::kIndexOutOfRange);
        while (pos < length && (ch = format[pos]) == ' ')
            ++pos;

        bool leftAligned = false;
        int width = 0;
        if (ch == ',') {
            ++pos;
            while (pos < length && format[pos] == ' ')
                ++pos;
            if (pos == length) BadFormat();
            ch = format[pos];
            if (ch == '-') {
                leftAligned = true;
                if (++pos == length) BadFormat();
                ch = format[pos];
            }
            if (ch < '0' || ch > '9') BadFormat();
            do {
                width = width * 10 + (ch - '0');
                if (++pos == length) BadFormat();
                ch = format[pos];
            } while (ch >= '0' && ch <= '9' && width < kWidthLimit);
        }
        while (pos < length && (ch = format[pos]) == ' ')
            ++pos;

        ItemFormat itemFormat;
        if (ch == ':') {
            pos = itemFormat.Read(format, pos + 1);
        } else if (ch != '}') {
            BadFormat();
        }
        ++pos;

        const std::size_t itemStart = out.size();
        args[index].AppendTo(out, itemFormat.Text(), culture);
        if (width == 0) continue;
        const std::size_t written = Utf16Length(std::string_view(out).substr(itemStart));
        if (written >= static_cast<std::size_t>(width)) continue;
        const std::size_t padding = static_cast<std::size_t>(width) - written;
        if (leftAligned)
            out.append(padding, ' ');
        else
            out.insert(itemStart, padding, ' ');
    }
}

}  // namespace

std::string_view detail::RequireFormat(const char* format) {
    // This must come before the conversion, because building a string_view from a null pointer is
    // undefined.
    if (format == nullptr) throw ArgumentNullException("format");
    return format;
}

void FormatTo(std::string& out, const CultureInfo& culture, std::string_view format,
              std::span<const FormatArg> args) {
    const std::size_t start = out.size();
    try {
        AppendComposite(out, culture, format, args);
    } catch (...) {
        // Cuts off whatever earlier items and literals had appended, for any exception, including
        // one thrown by an argument's own ToString.
        out.resize(start);
        throw;
    }
}

std::string Format(const CultureInfo& culture, std::string_view format,
                   std::span<const FormatArg> args) {
    std::string out;
    // Eight characters per argument is only a first guess; longer output makes the string grow.
    out.reserve(format.size() + 8 * args.size());
    FormatTo(out, culture, format, args);
    return out;
}

}  // namespace Quillmere

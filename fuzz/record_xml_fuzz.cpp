// Feeds arbitrary bytes to the typed record reader, for the records the app stores as XML (the
// save envelope, the analytics properties, the app version) and for one record with every field
// kind the XML form knows. Reading may fail only with XmlReadError; whatever it reads must write
// without failing (unless it holds a NUL, which XML cannot carry and which the writer refuses),
// and the written form must read back to the same bytes: a record the app loads is one it can
// save again unchanged.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Debug.h"
#include "src/analytics/PropertiesSaveData.h"
#include "src/persistence/SaveDataWrapper.h"
#include "src/persistence/XmlUtility.h"
#include "src/util/AppVersion.h"
#include "src/util/DateTime.h"
#include "src/util/Record.h"

namespace Quillmere {

enum class Weather { Clear, Storm };

const char* FormatEnumName(Weather weather) {
    switch (weather) {
        case Weather::Clear:
            return "Clear";
        case Weather::Storm:
            return "Storm";
    }
    return nullptr;
}

bool ParseEnumName(std::string_view text, Weather& weather) {
    if (text == "Clear") {
        weather = Weather::Clear;
    } else if (text == "Storm") {
        weather = Weather::Storm;
    } else {
        return false;
    }
    return true;
}

std::string_view EnumTypeName(Weather) {
    return "Weather";
}

struct Spot {
    int x = 0;
    int y = 0;
    QUILL_RECORD(Spot, x, y)
};

struct EveryField {
    std::string name;
    std::optional<std::string> note;
    bool flag = false;
    int count = 0;
    std::int64_t big = 0;
    float ratio = 0;
    double precise = 0;
    DateTime when;
    Weather weather = Weather::Clear;
    Spot origin;
    std::optional<Spot> extra;
    std::vector<std::string> tags;
    std::vector<int> numbers;
    std::vector<bool> switches;
    std::vector<float> floats;
    std::vector<double> doubles;
    std::vector<DateTime> dates;
    std::vector<Weather> forecast;
    std::vector<Spot> spots;
    std::optional<std::vector<int>> maybe;
    QUILL_RECORD(EveryField, name, note, flag, count, big, ratio, precise, when, weather, origin,
                 extra, tags, numbers, switches, floats, doubles, dates, forecast, spots, maybe)
};

}  // namespace Quillmere

namespace {

using Quillmere::Bytes;
using Quillmere::XmlUtility;

[[noreturn]] void Fail(const char* what, const Bytes& first, const Bytes& second) {
    std::fprintf(stderr, "%s\n--- first ---\n%.*s\n--- second ---\n%.*s\n", what,
                 static_cast<int>(first.size()), reinterpret_cast<const char*>(first.data()),
                 static_cast<int>(second.size()), reinterpret_cast<const char*>(second.data()));
    std::abort();
}

template <typename T>
void ReadWriteRead(const Bytes& input) {
    std::optional<T> read;
    try {
        if (!XmlUtility::DeserializeXML(read, input)) return;
    } catch (const Quillmere::XmlReadError&) {
        return;
    }
    Bytes written;
    try {
        XmlUtility::ObjectToXMLStream(*read, written);
    } catch (const std::invalid_argument&) {
        // A NUL reached a text through a character reference: refused, never cut short.
        return;
    }
    std::optional<T> again;
    try {
        if (!XmlUtility::DeserializeXML(again, written))
            Fail("the written record does not read", written, written);
    } catch (const Quillmere::XmlReadError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        Fail("the written record is not readable XML", written, written);
    }
    Bytes rewritten;
    XmlUtility::ObjectToXMLStream(*again, rewritten);
    if (rewritten != written)
        Fail("the record changed on its way through the XML", written, rewritten);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Debug::SetWriteToStderr(false);
        return true;
    }();
    (void)quiet;
    const Bytes input(data, data + size);
    ReadWriteRead<Quillmere::EveryField>(input);
    ReadWriteRead<Quillmere::SaveDataWrapper>(input);
    ReadWriteRead<Quillmere::PropertiesSaveData>(input);
    ReadWriteRead<Quillmere::AppVersion>(input);
    return 0;
}

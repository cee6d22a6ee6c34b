#include "src/analytics/deltadna/client/internal/EventJson.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace Quillmere::ddna::EventJson {
namespace {

nlohmann::ordered_json Number(double value) {
    if (!std::isfinite(value)) return nullptr;
    return value;
}

nlohmann::ordered_json Value(const AnalyticsValue& value) {
    struct Visitor {
        nlohmann::ordered_json operator()(bool b) const { return b; }
        nlohmann::ordered_json operator()(std::int32_t i) const { return i; }
        nlohmann::ordered_json operator()(std::uint32_t u) const { return u; }
        nlohmann::ordered_json operator()(std::int64_t i) const { return i; }
        nlohmann::ordered_json operator()(float f) const {
            if (!std::isfinite(f)) return nullptr;
            char text[32];
            const auto end = std::to_chars(text, text + sizeof text, f).ptr;
            double widened = 0;
            std::from_chars(text, end, widened);
            return widened;
        }
        nlohmann::ordered_json operator()(double d) const { return Number(d); }
        nlohmann::ordered_json operator()(const std::string& s) const { return s; }
    };
    return std::visit(Visitor{}, value);
}

nlohmann::ordered_json ProductJson(const Product& product) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    if (const auto& real = product.realCurrency()) {
        json["realCurrency"] = {{"realCurrencyType", real->currencyCode},
                                {"realCurrencyAmount", real->amount}};
    }
    return json;
}

}  // namespace

std::string FormatTimestamp(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    const auto millis = floor<milliseconds>(time);
    const auto seconds = floor<std::chrono::seconds>(millis);
    const std::time_t t = system_clock::to_time_t(seconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>((millis - seconds).count()));
    return text;
}

std::string NewUuid(std::mt19937_64& random) {
    std::uint64_t high = random();
    std::uint64_t low = random();
    high = (high & ~0xF000ull) | 0x4000ull;            // version 4
    low = (low & ~(0xC0ull << 56)) | (0x80ull << 56);  // RFC 4122 variant
    char text[40];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx",
                  static_cast<unsigned>(high >> 32), static_cast<unsigned>((high >> 16) & 0xFFFF),
                  static_cast<unsigned>(high & 0xFFFF), static_cast<unsigned>(low >> 48),
                  static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
    return text;
}

nlohmann::ordered_json Params(const EventData& params) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [name, value] : params)
        json[name] = Value(value);
    return json;
}

nlohmann::ordered_json TransactionParams(const Transaction& transaction) {
    nlohmann::ordered_json json = {{"transactionName", transaction.name()},
                                   {"transactionType", transaction.transactionType()},
                                   {"productsReceived", ProductJson(transaction.received())},
                                   {"productsSpent", ProductJson(transaction.spent())}};
    if (transaction.transactionId()) json["transactionID"] = *transaction.transactionId();
    if (transaction.server()) json["transactionServer"] = *transaction.server();
    if (transaction.receipt()) json["transactionReceipt"] = *transaction.receipt();
    return json;
}

nlohmann::ordered_json Event(const std::string& name, nlohmann::ordered_json params,
                             std::chrono::system_clock::time_point time,
                             const std::string& eventUuid, const std::string& userId,
                             const std::string& sessionId) {
    return {{"eventName", name},      {"eventTimestamp", FormatTimestamp(time)},
            {"eventUUID", eventUuid}, {"userID", userId},
            {"sessionID", sessionId}, {"eventParams", std::move(params)}};
}

}  // namespace Quillmere::ddna::EventJson

#pragma once
// The JSON form of recorded events, as the collect server reads them:
//   {"eventName": …, "eventTimestamp": "2024-05-01T12:34:56.789Z", "eventUUID": …, "userID": …,
//    "sessionID": …, "eventParams": {…}}
// and the identifiers and time stamps they carry. Objects keep the order their members were added
// in, so parameters reach the server in the order the game gave them.

#include <chrono>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "src/analytics/AnalyticsValue.h"
#include "src/analytics/deltadna/client/Transaction.h"

namespace Quillmere::ddna::EventJson {

// UTC, ISO 8601 with milliseconds and a "Z".
std::string FormatTimestamp(std::chrono::system_clock::time_point time);

// A random (version 4) UUID in its 36-character lower-case form.
std::string NewUuid(std::mt19937_64& random);

// Every value keeps its JSON type: booleans, integers, numbers (a float as the shortest decimal
// that reads back as it, not its widened binary value) and text. Numbers JSON cannot hold (NaN,
// infinities) become null.
nlohmann::ordered_json Params(const EventData& params);

// The parameters of the "transaction" event.
nlohmann::ordered_json TransactionParams(const Transaction& transaction);

nlohmann::ordered_json Event(const std::string& name, nlohmann::ordered_json params,
                             std::chrono::system_clock::time_point time,
                             const std::string& eventUuid, const std::string& userId,
                             const std::string& sessionId);

}  // namespace Quillmere::ddna::EventJson

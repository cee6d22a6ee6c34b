/*
 * Holds one player record in memory and moves it to and from the save system. A load puts either
 * the decoded record or a newly made one into data_, so a record exists after every load.
 * CheckSession then compares the clock with the LastSeen of the previous save, which is why it
 * must run before GetSaveData stamps a new time. The user property setters take a separate path:
 * they go straight to the analytics service and leave the record alone.
 */
#include "src/analytics/StandardProperties.h"

#include <nlohmann/json.hpp>

#include "src/analytics/AnalyticsService.h"
#include "src/analytics/StandardPropertiesConfig.h"
#include "src/core/Core.h"
#include "src/util/DevLog.h"
#include "src/persistence/RecordJson.h"
#include "src/persistence/SerializationUtility.h"
#include "src/util/TimeSpan.h"

namespace Quillmere {

namespace {

// Built once, on first use, so a getter called before any load reports the same values as a
// default-constructed record.
const PropertiesSaveData& Defaults() {
    static const PropertiesSaveData defaults;
    return defaults;
}

bool IsMissing(const std::optional<std::string>& text) {
    return !text || text->empty();
}

}  // namespace

StandardProperties::StandardProperties(AnalyticsService& service) : service_(service) {}

std::int32_t StandardProperties::SessionCount() const {
    return data_ ? data_->SessionCount : Defaults().SessionCount;
}
DateTime StandardProperties::SessionStart() const {
    return data_ ? data_->SessionStart : Defaults().SessionStart;
}
DateTime StandardProperties::FirstSeen() const {
    return data_ ? data_->FirstSeen : Defaults().FirstSeen;
}
DateTime StandardProperties::LastSeen() const {
    return data_ ? data_->LastSeen : Defaults().LastSeen;
}
// ReadRecord turns away loaded records whose HasValidRvCount fails, so the cast works on a count
// that has passed that check.
std::uint32_t StandardProperties::RvCount() const {
    return data_ ? static_cast<std::uint32_t>(data_->RvCount) : 0u;
}
double StandardProperties::SecondsPlayed() const {
    return data_ ? data_->SecondsPlayed : 0.0;
}
void StandardProperties::SetSecondsPlayed(double seconds) {
    if (data_) data_->SecondsPlayed = seconds;
}
std::int32_t StandardProperties::NextLoggedMinute() const {
    return data_ ? data_->NextLoggedMinute : 0;
}
void StandardProperties::SetNextLoggedMinute(std::int32_t minute) {
    if (data_) data_->NextLoggedMinute = minute;
}

void StandardProperties::SetStartAppVersion(const std::optional<std::string>& appVersion) {
    if (IsMissing(appVersion)) {
        DevLog::LogError(AnalyticsService::LOG_CATEGORY, "No app version was given.");
        return;
    }
    service_.SetProperty(StandardPropertiesConfig::START_APP_VERSION, *appVersion,
                         StandardPropertiesConfig::START_APP_VERSION_TARGET);
}

void StandardProperties::SetSegment(const std::optional<std::string>& segment) {
    if (IsMissing(segment)) {
        DevLog::LogError(AnalyticsService::LOG_CATEGORY, "No segment was given.");
        return;
    }
    service_.SetProperty(StandardPropertiesConfig::REMOTE_CONFIG_USER_SEGMENT, *segment,
                         StandardPropertiesConfig::REMOTE_CONFIG_USER_SEGMENT_TARGET);
}

void StandardProperties::SetRVCount(std::uint32_t rvCount) {
    service_.SetProperty(StandardPropertiesConfig::REWARDED_VIDEO_COUNT, rvCount,
                         StandardPropertiesConfig::REWARDED_VIDEO_COUNT_TARGET);
}

// With LastSeen at 12:00:00, a call at 12:02:59 changes nothing and a call at 12:03:00 starts a
// session. If the clock was set back, the difference is negative and no session is counted.
// LastSeen itself is not moved here.
void StandardProperties::CheckSession() {
    if (!data_) return;
    const DateTime now = Core::CurrentTimeUtc();
    if (now == data_->LastSeen) return;
    if (now - data_->LastSeen < TimeSpan::FromMinutes(3)) return;
    data_->SessionStart = now;
    data_->SessionCount += 1;
}

// The clock is read once, so SessionStart, FirstSeen and LastSeen of a new record are exactly
// equal.
void StandardProperties::CreateNewSaveData() {
    isFirstSession_ = true;
    const DateTime now = Core::CurrentTimeUtc();
    PropertiesSaveData record;
    record.SessionCount = 1;
    record.SessionStart = now;
    record.FirstSeen = now;
    record.LastSeen = now;
    record.SecondsPlayed = 0.0;
    record.NextLoggedMinute = 0;
    record.RvCount = 0;
    data_ = record;
}

std::optional<std::string> StandardProperties::GetSaveData() {
    if (!data_) return std::nullopt;
    // Stamped before serializing so that the saved text carries it. The record in memory keeps the
    // stamp too, so a later pause is measured from this save.
    data_->LastSeen = Core::CurrentTimeUtc();
    return SerializationUtility::SerializeToBase64(*data_, false, nullptr);
}

std::optional<PropertiesSaveData> StandardProperties::ReadRecord(const SaveDataWrapper& wrapper) {
    if (!wrapper.data) return std::nullopt;
    std::optional<PropertiesSaveData> record;
    // Versions 1 and 2 go to the JSON reader and version 3 to the base64 one; raising
    // LAST_JSON_VERSION would send existing saves to the wrong reader.
    if (wrapper.version > LAST_JSON_VERSION) {
        record = SerializationUtility::DeserializeFromBase64<PropertiesSaveData>(
            *wrapper.data, std::nullopt, false, nullptr);
    } else {
        try {
            record = RecordFromJson<PropertiesSaveData>(*wrapper.data);
        } catch (const nlohmann::json::exception&) {
            // Malformed JSON counts as no record, so the caller starts afresh instead of failing
            // the load.
            return std::nullopt;
        }
    }
    if (record && !record->HasValidRvCount()) return std::nullopt;
    return record;
}

void StandardProperties::LoadSaveDataWrapper(const std::optional<SaveDataWrapper>& loaded) {
    // Assigned even when nothing could be read, so a reload drops the record held before.
    data_ = loaded ? ReadRecord(*loaded) : std::nullopt;
    if (data_)
        CheckSession();
    else
        CreateNewSaveData();
}

void StandardProperties::ReloadSaveDataWrapper(const std::optional<SaveDataWrapper>& loaded) {
    LoadSaveDataWrapper(loaded);
}

}  // namespace Quillmere

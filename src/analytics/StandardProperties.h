#pragma once
// The player's persisted analytics record and the fixed user properties. The record is the
// save-data handler "AnalyticsProperties": it is written at every save (stamping LastSeen) and
// counts a new session when the player comes back after a pause of three minutes or more.

#include <cstdint>
#include <optional>
#include <string>

#include "src/analytics/PropertiesSaveData.h"
#include "src/persistence/AlwaysDirtySaveDataHandler.h"
#include "src/util/DateTime.h"

namespace Quillmere {

class AnalyticsService;

class StandardProperties : public AlwaysDirtySaveDataHandler {
public:
    static constexpr const char* SAVE_KEY = "AnalyticsProperties";
    static constexpr int SAVE_VERSION = 3;
    // Versions up to this one hold the record as JSON; later ones as base64 XML.
    static constexpr int LAST_JSON_VERSION = 2;

    explicit StandardProperties(AnalyticsService& service);

    // Set when a new record is made, for the rest of the process: the first session is the run
    // of the app in which the player's record was created.
    static bool IsFirstSession() { return isFirstSession_; }
    static void ResetForTests() { isFirstSession_ = false; }

    // The record, absent until the save data is created or loaded.
    const std::optional<PropertiesSaveData>& Data() const { return data_; }

    // The record's fields; read before a record exists, they give the defaults of a new one.
    std::int32_t SessionCount() const;
    DateTime SessionStart() const;
    DateTime FirstSeen() const;
    DateTime LastSeen() const;
    std::uint32_t RvCount() const;
    double SecondsPlayed() const;
    // Ignored while no record exists.
    void SetSecondsPlayed(double seconds);
    std::int32_t NextLoggedMinute() const;
    void SetNextLoggedMinute(std::int32_t minute);

    // Absent or empty: logged as an error and nothing is sent.
    void SetStartAppVersion(const std::optional<std::string>& appVersion);
    void SetSegment(const std::optional<std::string>& segment);
    // Reports the count; the record's own count is left as it is.
    void SetRVCount(std::uint32_t rvCount);

    // A return after three minutes or more starts a new session.
    void CheckSession();

    std::string SaveDataKey() const override { return SAVE_KEY; }
    int SaveDataVersion() const override { return SAVE_VERSION; }
    // Always written (the base): LastSeen must move with every save.
    void CreateNewSaveData() override;
    std::optional<std::string> GetSaveData() override;
    // A record that cannot be read is replaced by a new one.
    void LoadSaveDataWrapper(const std::optional<SaveDataWrapper>& loaded) override;
    void ReloadSaveDataWrapper(const std::optional<SaveDataWrapper>& loaded) override;

    static std::optional<PropertiesSaveData> ReadRecord(const SaveDataWrapper& wrapper);

private:
    static inline bool isFirstSession_ = false;

    AnalyticsService& service_;
    std::optional<PropertiesSaveData> data_;
};

}  // namespace Quillmere

#pragma once
// The save-controller interface straight over the engine's preferences: one unencrypted entry
// per key, for settings that need no protection.

#include <string>
#include <string_view>

#include "src/persistence/BaseSaveController.h"

namespace Quillmere {

class PlayerPrefsController : public BaseSaveController {
public:
    void Initialize() override {}
    // Commits the preferences; false when the commit failed. `useBackup` has no effect.
    bool Save(bool useBackup) override;
    int GetInt(std::string_view key, int defaultValue) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) override;
    bool HasKey(std::string_view key) override;
    void SetInt(std::string_view key, int value) override;
    void SetString(std::string_view key, std::string_view value) override;
};

}  // namespace Quillmere

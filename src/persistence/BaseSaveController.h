#pragma once
// The interface every key-value store of the save data offers: integers and texts under text
// keys, objects stored as the base64 of their XML, and a save that makes the values durable.

#include <optional>
#include <string>
#include <string_view>

#include "src/persistence/SerializationUtility.h"

namespace Quillmere {

class BaseSaveController {
public:
    virtual ~BaseSaveController() = default;

    virtual void Initialize() = 0;
    virtual void ClearDirtyState() {}
    // True when the values were written; false when there was nothing to write or it failed.
    virtual bool Save(bool useBackup) = 0;
    virtual int GetInt(std::string_view key, int defaultValue) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) = 0;

    // Objects are kept as plain XML, neither compressed nor encrypted: the store that holds them
    // applies its own protection to the whole. A missing or unreadable value gives `defaultT`.
    template <typename T>
    std::optional<T> GetObject(std::string_view key, std::optional<T> defaultT) {
        const std::string text = GetString(key, "");
        if (text.empty()) return defaultT;
        return SerializationUtility::DeserializeFromBase64<T>(text, std::move(defaultT), false,
                                                              nullptr);
    }
    template <typename T>
    void GetObject(std::string_view key, std::optional<T>& obj, std::optional<T> defaultT) {
        obj = GetObject<T>(key, std::move(defaultT));
    }

    virtual bool HasKey(std::string_view key) = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    template <typename T>
    void SetObject(std::string_view key, const T& obj) {
        SetString(key, SerializationUtility::SerializeToBase64(obj, false, nullptr));
    }

    // Adds one to the counter (starting from `defaultValue`) and returns the new count.
    int IncrementCounter(std::string_view counter, int defaultValue);
};

}  // namespace Quillmere

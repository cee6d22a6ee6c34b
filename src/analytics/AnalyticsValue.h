#pragma once
// The values analytics events and user properties carry, and the parameter dictionary of an
// event: kept in the order entries were added, which is the order platforms see them in.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Quillmere {

using AnalyticsValue =
    std::variant<bool, std::int32_t, std::uint32_t, std::int64_t, float, double, std::string>;

class EventData {
public:
    using Entry = std::pair<std::string, AnalyticsValue>;

    EventData() = default;
    EventData(std::initializer_list<Entry> entries) : entries_(entries) {}

    // A key already present keeps its place and takes the new value.
    void Set(std::string key, AnalyticsValue value) {
        for (Entry& e : entries_) {
            if (e.first == key) {
                e.second = std::move(value);
                return;
            }
        }
        entries_.emplace_back(std::move(key), std::move(value));
    }
    const AnalyticsValue* Find(std::string_view key) const {
        for (const Entry& e : entries_)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    friend bool operator==(const EventData&, const EventData&) = default;

private:
    std::vector<Entry> entries_;
};

}  // namespace Quillmere

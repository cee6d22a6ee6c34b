/*
 * Translates between places and their analytics ids by searching one small table, kIds, in either
 * direction; the list of places and the event data derive from it too.
 */
#include "src/debug/Placement.h"

#include <array>
#include <string>
#include <utility>

#include "src/analytics/StandardEvents.h"

namespace Quillmere {
namespace {

// A new place needs a row here and a larger array size; without the row, Id gives an empty view
// and All omits it.
constexpr std::array<std::pair<Placement::Type, std::string_view>, 3> kIds = {{
    {Placement::Type::EndScreen, "end_screen"},
    {Placement::Type::Shop, "shop"},
    {Placement::Type::BetweenWaves, "between_waves"},
}};

constexpr std::array<Placement::Type, kIds.size()> kAll = [] {
    std::array<Placement::Type, kIds.size()> all{};
    for (std::size_t i = 0; i < kIds.size(); ++i)
        all[i] = kIds[i].first;
    return all;
}();

}  // namespace

std::span<const Placement::Type> Placement::All() {
    return kAll;
}

std::string_view Placement::Id(Type placement) {
    for (const auto& [type, id] : kIds) {
        if (type == placement) return id;
    }
    return {};
}

// "shop" gives Shop, while "Shop" matches no row and gives nullopt.
std::optional<Placement::Type> Placement::Parse(std::string_view id) {
    for (const auto& [type, text] : kIds) {
        if (text == id) return type;
    }
    return std::nullopt;
}

EventData Placement::CreateEventData(Type placement) {
    return StandardEvents::CreatePlacementEventData(std::string(Id(placement)));
}

}  // namespace Quillmere

#pragma once
// The places in the game where an offer or a message can appear, each under the id analytics
// reports it by. Reports already sent keep their ids, so an id never changes once released: a new
// place gets a new entry, and a renamed screen keeps its old id.

#include <optional>
#include <span>
#include <string_view>

#include "src/analytics/AnalyticsValue.h"

namespace Quillmere {

class Placement {
public:
    enum class Type {
        EndScreen,     // after the warrior's death, before the shop
        Shop,          // the upgrade shop between runs
        BetweenWaves,  // a cleared wave, before the next one is sent
    };

    // Every place, in declaration order.
    static std::span<const Type> All();
    // The stable id: lower case words joined by '_' ("end_screen").
    static std::string_view Id(Type placement);
    // The place with exactly this id (case matters, no spaces trimmed); none for anything else.
    static std::optional<Type> Parse(std::string_view id);

    // The parameters of a placement event for this place, as the standard events build them.
    static EventData CreateEventData(Type placement);
};

}  // namespace Quillmere

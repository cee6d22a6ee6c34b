/*
 * Pins the mapping between placements and their text ids, in both directions, and the event data
 * built from it. A hand-written table gives the expected ids, near misses must fail to parse, and
 * the event must carry the same text as the table.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "src/analytics/AnalyticsValue.h"
#include "src/debug/Placement.h"

using Quillmere::EventData;
using Quillmere::Placement;

namespace {

// The ids are in reports already sent: this table is the contract, not a copy of the code.
TEST(Placement, EveryPlaceHasItsStableIdAndParsesBack) {
    const std::pair<Placement::Type, std::string> released[] = {
        {Placement::Type::EndScreen, "end_screen"},
        {Placement::Type::Shop, "shop"},
        {Placement::Type::BetweenWaves, "between_waves"},
    };
    // A placement added to All() fails here until its id is entered in the table above.
    ASSERT_EQ(Placement::All().size(), std::size(released));
    std::set<std::string_view> ids;
    for (const auto& [type, id] : released) {
        EXPECT_EQ(Placement::Id(type), id);
        EXPECT_EQ(Placement::Parse(id), type) << id;
        ids.insert(Placement::Id(type));
    }
    // The set drops duplicates, so a smaller size means two placements share an id.
    EXPECT_EQ(ids.size(), std::size(released));
    for (Placement::Type type : Placement::All())
        EXPECT_EQ(Placement::Parse(Placement::Id(type)), type);
}

TEST(Placement, OnlyTheExactIdParses) {
    for (const char* text : {"", "End_Screen", "end_screen ", " shop", "endscreen", "EndScreen",
                             "between-waves", "shop\n"}) {
        EXPECT_EQ(Placement::Parse(text), std::nullopt) << "'" << text << "'";
    }
    // A value outside the enum gives an empty id, which the loop above shows does not parse back.
    EXPECT_EQ(Placement::Id(static_cast<Placement::Type>(99)), "");
}

TEST(Placement, ThePlacementEventCarriesTheId) {
    EXPECT_EQ(Placement::CreateEventData(Placement::Type::BetweenWaves),
              (EventData{{"placement", std::string("between_waves")}}));
    EXPECT_EQ(Placement::CreateEventData(Placement::Type::EndScreen),
              (EventData{{"placement", std::string("end_screen")}}));
}

}  // namespace

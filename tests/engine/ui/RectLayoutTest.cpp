// One placement, two forms: edges offset from the anchors, or a position and a size. Both must
// leave the rectangle exactly where the rect tool would, whatever the pivot.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

struct PlacementCase {
    const char* name;
    RectPlacement placement;
    Vector2 offsetMin, offsetMax;  // of the placed rectangle from its anchors
    Rect rect;                     // in the rectangle's own space (the pivot at the origin)
};

TEST(RectPlacementTest, BothFormsPlaceTheEdgesWhereTheToolWould) {
    const PlacementCase cases[] = {
        {"stretched, inset by offsets",
         RectPlacement::Offsets({0, 0}, {1, 1}, {32, 10}, {-32, -40}),
         {32, 10},
         {-32, -40},
         {-168, -125, 336, 250}},
        {"offsets with a corner pivot",
         RectPlacement::Offsets({0, 0.5f}, {0, 0.5f}, {0, -28}, {56, 28}, {0, 1}),
         {0, -28},
         {56, 28},
         {0, -56, 56, 56}},
        {"sized box in a corner",
         RectPlacement::Sized({1, 1}, {1, 1}, {-20, -30}, {220, 110}, {1, 1}),
         {-240, -140},
         {-20, -30},
         {-220, -110, 220, 110}},
        {"sized bar across the top",
         RectPlacement::Sized({0.06f, 1}, {0.94f, 1}, {0, -48}, {0, 30}, {0.5f, 1}),
         {0, -78},
         {0, -48},
         {-176, -30, 352, 30}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime rt;
        auto& parent = GameObject::Create("parent").AddComponent<RectTransform>();
        parent.SetSizeDelta({400, 300});
        RectTransform& rect = PlaceRect(GameObject::Create("placed", &parent), c.placement);
        EXPECT_EQ(rect.anchorMin(), c.placement.anchorMin);
        EXPECT_EQ(rect.anchorMax(), c.placement.anchorMax);
        EXPECT_EQ(rect.pivot(), c.placement.pivot);
        ExpectNear(rect.offsetMin(), c.offsetMin);
        ExpectNear(rect.offsetMax(), c.offsetMax);
        ExpectNear(rect.rect().position(), c.rect.position());
        ExpectNear(rect.rect().size(), c.rect.size());
    }
}

}  // namespace
}  // namespace engine

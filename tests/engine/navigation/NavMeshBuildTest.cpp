/*
 * Builds navigation meshes from boxes, balls and capsules and judges each mesh by the answers it
 * gives to queries. A test fills a NavMeshGeometry, hands it to a DetourWorld through BuildFrom,
 * then asks SamplePosition whether a point lies near the mesh or CalculatePath how two points
 * connect. Build settings have to be set on the world before the build that should use them.
 * Expected values follow from the sizes of the shapes, so changing a shape means working out its
 * probes and length limits again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/internal/DetourWorld.h"
#include "engine/navigation/internal/NavMeshGeometry.h"

using namespace engine;

namespace {

// The position is where a shape's centre goes, since the boxes here pass a zero local centre. A
// box that should stand on y = 0 is therefore placed at half its height.
Matrix4x4 At(const Vector3& position, const Quaternion& rotation = Quaternion::identity,
             const Vector3& scale = Vector3::one) {
    return Matrix4x4::TRS(position, rotation, scale);
}

// A 20 x 20 floor whose top is at y = 0.
void Floor(NavMeshGeometry& g) {
    g.AddBox(At({0, -0.5f, 0}), Vector3::zero, {20, 1, 20});
}

// Sums the straight pieces between neighbouring corners. Counting from 1 gives 0 for a path with
// no corner or one, without ever subtracting from an unsigned size of zero.
float PathLength(const NavMeshPath& path) {
    float length = 0;
    for (std::size_t i = 1; i < path.corners().size(); ++i)
        length += Vector3::Distance(path.corners()[i - 1], path.corners()[i]);
    return length;
}

struct Surface {
    std::string name;
    std::function<void(NavMeshGeometry&)> build;
    // A point on the surface in question, worked out from the shape's sizes; the mesh must, or
    // must not, come within 0.25 of it.
    Vector3 probe;
    bool walkable;
};

TEST(NavMeshBuildTest, UpwardSurfacesWithRoomAndGentleSlopeAreWalkable) {
    const Surface cases[] = {
        {"flat floor", Floor, {0, 0, 0}, true},
        {"box turned upside down keeps its top",
         [](NavMeshGeometry& g) {
             // Half a turn about X brings the former bottom face up to y = 0, so the result must
             // match the plain floor.
             g.AddBox(At({0, -0.5f, 0}, Quaternion::Euler(180, 0, 0)), Vector3::zero, {20, 1, 20});
         },
         {0, 0, 0},
         true},
        {"mirrored box keeps its top",
         [](NavMeshGeometry& g) {
             // A negative scale on one axis reverses the winding of the transformed triangles. The
             // top must still count as facing up.
             g.AddBox(At({0, -0.5f, 0}, Quaternion::identity, {-1, 1, 1}), Vector3::zero,
                      {20, 1, 20});
         },
         {0, 0, 0},
         true},
        {"30 degree ramp",
         [](NavMeshGeometry& g) {
             // The top face lies 0.2 from the centre along its normal. Measured straight up that
             // is 0.2 / cos(30), about 0.23, which is the height of the probe.
             g.AddBox(At({0, 0, 0}, Quaternion::Euler(0, 0, 30)), Vector3::zero, {12, 0.4f, 8});
         },
         {0, 0.2f / std::cos(30 * Mathf::Deg2Rad), 0},
         true},
        {"60 degree ramp",
         [](NavMeshGeometry& g) {
             // Same slab, but steeper: the probe moves up to 0.2 / cos(60) = 0.4, and the slope is
             // now too steep to walk on.
             g.AddBox(At({0, 0, 0}, Quaternion::Euler(0, 0, 60)), Vector3::zero, {12, 0.4f, 8});
         },
         {0, 0.2f / std::cos(60 * Mathf::Deg2Rad), 0},
         false},
        {"under a slab 2.5 m up",
         [](NavMeshGeometry& g) {
             Floor(g);
             // The underside is at 2.75 - 0.25 = 2.5, leaving enough headroom on the floor below.
             g.AddBox(At({0, 2.75f, 0}), Vector3::zero, {6, 0.5f, 6});
         },
         {0, 0, 0},
         true},
        {"under a slab 1.5 m up",
         [](NavMeshGeometry& g) {
             Floor(g);
             // The underside is at 1.75 - 0.25 = 1.5, too low for the agent, so the floor beneath
             // must be left out.
             g.AddBox(At({0, 1.75f, 0}), Vector3::zero, {6, 0.5f, 6});
         },
         {0, 0, 0},
         false},
        {"within the agent radius of the floor's edge", Floor, {9.9f, 0, 0}, false},
        {"top of a large ball",
         [](NavMeshGeometry& g) {
             g.AddSphere({0, 0, 0}, 4);
         },
         {0, 4, 0},
         true},
        {"underside of a large ball",
         [](NavMeshGeometry& g) {
             g.AddSphere({0, 0, 0}, 4);
         },
         {0, -4, 0},
         false},
        {"top of a lying capsule",
         [](NavMeshGeometry& g) {
             // The axis lies along X at y = 0, so the radius of 3 puts the ridge at y = 3.
             g.AddCapsule({-6, 0, 0}, {6, 0, 0}, 3);
         },
         {0, 3, 0},
         true},
    };
    for (const Surface& c : cases) {
        SCOPED_TRACE(c.name);
        DetourWorld world;
        NavMeshGeometry g;
        c.build(g);
        LogCapture log;
        // The result is not asserted, because a case with nothing to stand on may be refused. The
        // sample below must then fail as well, which is what such a case expects.
        world.BuildFrom(g);
        NavMeshHit hit;
        // The short reach keeps the answer local. For the probe at x = 9.9 it extends inwards to
        // 9.65, so the mesh has to end before that although the floor runs to 10. The mask of -1
        // has every area bit set.
        EXPECT_EQ(world.SamplePosition(c.probe, hit, 0.25f, -1), c.walkable);
        if (c.walkable) {
            EXPECT_NEAR(hit.position.y, c.probe.y, 0.25f);
        }
    }
}

TEST(NavMeshBuildTest, TallGeometryBlocksAndPathsBendRoundIt) {
    DetourWorld world;
    NavMeshGeometry g;
    Floor(g);
    // The wall ends at z = -6 and z = 6 while the floor runs to 10 on both sides, so there is a
    // way round at either end but none through the middle.
    g.AddBox(At({0, 1, 0}), Vector3::zero, {0.5f, 2, 12});
    ASSERT_TRUE(world.BuildFrom(g));

    NavMeshPath path;
    ASSERT_TRUE(world.CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
    // A path that bends needs at least a start, one turn and an end.
    ASSERT_GE(path.corners().size(), 3u);
    EXPECT_NEAR(path.corners().front().x, -5, 0.05f);
    EXPECT_NEAR(path.corners().back().x, 5, 0.05f);
    float widest = 0;
    for (const Vector3& c : path.corners())
        widest = std::max(widest, std::fabs(c.z));
    EXPECT_GE(widest, 6.0f) << "the path goes round the end of the wall";
    // The shortest way by a wall end runs from (-5, 0) to (0, 6) and on to (5, 0): twice the root
    // of 61, about 15.6, against 10 straight through.
    EXPECT_GT(PathLength(path), 2 * std::sqrt(25.0f + 36.0f) - 0.1f);
}

TEST(NavMeshBuildTest, CornerCopiesSayWhenTheBufferCutThePath) {
    DetourWorld world;
    NavMeshGeometry g;
    Floor(g);
    g.AddBox(At({0, 1, 0}), Vector3::zero, {0.5f, 2, 12});
    ASSERT_TRUE(world.BuildFrom(g));
    NavMeshPath path;
    ASSERT_TRUE(world.CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::AllAreas, path));
    const int corners = static_cast<int>(path.corners().size());
    // The buffer of two below is only too small if the path has three corners or more.
    ASSERT_GE(corners, 3);

    // Lies far outside the 20 x 20 floor, so no corner can equal it by chance.
    const Vector3 sentinel(99, 99, 99);
    // No room, too little, exactly enough and more than enough. With 4 corners these rooms are 0,
    // 2, 4 and 6, and the counts written 0, 2, 4 and 4, while the count found stays 4.
    for (const int room : {0, 2, corners, corners + 2}) {
        SCOPED_TRACE(room);
        // One slot more than the span offers, so that a write past its end shows up in the last
        // slot.
        std::vector<Vector3> buffer(static_cast<std::size_t>(room + 1), sentinel);
        QueryCount count;
        const int n = path.GetCornersNonAlloc(
            std::span(buffer).first(static_cast<std::size_t>(room)), &count);
        EXPECT_EQ(n, std::min(room, corners));
        EXPECT_EQ(count.written, n);
        EXPECT_EQ(count.found, corners);
        EXPECT_EQ(count.truncated(), room < corners);
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(buffer[static_cast<std::size_t>(i)],
                      path.corners()[static_cast<std::size_t>(i)]);
        EXPECT_EQ(buffer[static_cast<std::size_t>(room)], sentinel);
    }
}

TEST(NavMeshBuildTest, StepsUpToTheClimbHeightConnect) {
    struct Step {
        float height;
        NavMeshPathStatus expected;
    };
    for (const Step& step : {Step{0.3f, NavMeshPathStatus::PathComplete},
                             Step{0.6f, NavMeshPathStatus::PathPartial}}) {
        SCOPED_TRACE(step.height);
        DetourWorld world;
        NavMeshGeometry g;
        Floor(g);
        // Centred at half its height, the platform rests on the floor and covers x from 2 to 8.
        // The target at x = 5 is thus on its top, clear of the edges.
        g.AddBox(At({5, step.height / 2, 0}), Vector3::zero, {6, step.height, 6});
        ASSERT_TRUE(world.BuildFrom(g));
        NavMeshPath path;
        // The call succeeds even for the ledge that is too high: both ends are on the mesh, only
        // not connected, and the status tells the two outcomes apart.
        ASSERT_TRUE(world.CalculatePath({-5, 0, 0}, {5, step.height, 0}, NavMesh::AllAreas, path));
        EXPECT_EQ(path.status(), step.expected);
        if (step.expected == NavMeshPathStatus::PathPartial) {
            EXPECT_LT(path.corners().back().y, 0.1f) << "ends on the floor below the ledge";
        }
    }
}

TEST(NavMeshBuildTest, ObstaclesCutTheirFootprintWithTheAgentRadius) {
    for (bool marked : {false, true}) {
        SCOPED_TRACE(marked ? "marked as obstacle" : "plain crate");
        DetourWorld world;
        NavMeshGeometry g;
        Floor(g);
        // A crate low enough to step onto, wide across the way.
        const Matrix4x4 crate = At({0, 0.15f, 0});
        // Covers x from -1 to 1 and z from -4 to 4 with its top at 0.3, a step the agent can
        // climb. Unmarked, it does not block the way.
        g.AddBox(crate, Vector3::zero, {2, 0.3f, 8});
        if (marked) {
            NavMeshGeometry shape;
            shape.AddBox(crate, Vector3::zero, {2, 0.3f, 8});
            std::vector<Vector3> points;
            // The vertices are a flat list of floats, three to a point.
            for (std::size_t i = 0; i < shape.vertices().size(); i += 3)
                points.emplace_back(shape.vertices()[i], shape.vertices()[i + 1],
                                    shape.vertices()[i + 2]);
            g.AddObstacle(points);
        }
        ASSERT_TRUE(world.BuildFrom(g));

        NavMeshHit hit;
        EXPECT_EQ(world.SamplePosition({0, 0.3f, 0}, hit, 0.3f, NavMesh::AllAreas), !marked);
        // This point is 0.3 from the crate's side at x = 1 and the reach goes to 1.45, so a marked
        // crate must keep the mesh at least 0.45 away.
        EXPECT_EQ(world.SamplePosition({1.3f, 0, 0}, hit, 0.15f, NavMesh::AllAreas), !marked)
            << "the radius is kept from the cut";
        NavMeshPath path;
        ASSERT_TRUE(world.CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::AllAreas, path));
        EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
        if (marked) {
            // Going round the end at z = 4 takes at least 2 * sqrt(25 + 16), about 12.8. The
            // straight way over is close to 10.
            EXPECT_GT(PathLength(path), 11.0f) << "round the crate";
        } else {
            EXPECT_LT(PathLength(path), 10.2f) << "over the crate";
        }
    }
}

TEST(NavMeshBuildTest, AFailedBuildLeavesNoNavMeshAndReturnsTheReasonItLogs) {
    struct Refusal {
        std::string name;
        std::function<void(NavMeshGeometry&, NavMeshBuildSettings&)> setUp;
        NavMeshBuildStatus status;
        // Only a part of the message, which may say more.
        std::string reason;
    };
    const Refusal cases[] = {
        {"no geometry", [](NavMeshGeometry&, NavMeshBuildSettings&) {},
         NavMeshBuildStatus::NothingWalkable, "no walkable geometry"},
        {"walls only",
         [](NavMeshGeometry& g, NavMeshBuildSettings&) {
             // Stood on edge, the slab offers only a strip 0.2 wide that faces up, narrower than
             // the agent. There is geometry, so the reason differs from that of the empty case.
             g.AddBox(At({0, 5, 0}, Quaternion::Euler(0, 0, 90)), Vector3::zero, {10, 0.2f, 10});
         },
         NavMeshBuildStatus::NothingWalkable, "no walkable surface"},
        {"zero cell size",
         [](NavMeshGeometry& g, NavMeshBuildSettings& s) {
             Floor(g);
             s.cellSize = 0;
         },
         NavMeshBuildStatus::InvalidSettings, "invalid build settings"},
        {"grid too fine for the level",
         [](NavMeshGeometry& g, NavMeshBuildSettings& s) {
             Floor(g);
             // Cells this small would make 20,000 along each side of the floor, or 400 million in
             // all.
             s.cellSize = 0.001f;
         },
         NavMeshBuildStatus::InvalidSettings, "use a larger cell size"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        DetourWorld world;
        NavMeshGeometry floor;
        Floor(floor);
        // A good mesh comes first, so the checks below prove that a failed build discards the old
        // one and not merely that none was ever made.
        ASSERT_TRUE(world.BuildFrom(floor));

        NavMeshGeometry g;
        NavMeshBuildSettings settings = world.settings();
        c.setUp(g, settings);
        world.SetSettings(settings);
        // Begun after the good build, so that the message looked for comes from the refused one.
        LogCapture log;
        const NavMeshBuildResult result = world.BuildFrom(g);
        EXPECT_FALSE(result);
        EXPECT_EQ(result.status(), c.status);
        EXPECT_THAT(result.message(), ::testing::HasSubstr(c.reason));
        EXPECT_TRUE(log.Contains(result.message()));
        EXPECT_FALSE(world.isBuilt());

        NavMeshHit hit;
        NavMeshPath path;
        // The old floor would have answered this at once, since the point lies on it.
        EXPECT_FALSE(world.SamplePosition(Vector3::zero, hit, 10, NavMesh::AllAreas));
        EXPECT_FALSE(hit.hit);
        EXPECT_FALSE(world.CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::AllAreas, path));
        EXPECT_EQ(path.status(), NavMeshPathStatus::PathInvalid);
        EXPECT_TRUE(path.corners().empty());
    }
}

TEST(NavMeshBuildTest, QueriesHonourDistanceAndAreaMask) {
    DetourWorld world;
    NavMeshGeometry g;
    Floor(g);
    ASSERT_TRUE(world.BuildFrom(g));
    NavMeshHit hit;
    // The point hangs 1.5 above the floor: a reach of 2 finds the spot straight below, a reach of
    // 1 does not.
    EXPECT_TRUE(world.SamplePosition({2, 1.5f, 3}, hit, 2.0f, NavMesh::AllAreas));
    EXPECT_NEAR(hit.distance, 1.5f, 0.1f);
    EXPECT_NEAR(hit.position.x, 2, 1e-3f);
    EXPECT_NEAR(hit.position.z, 3, 1e-3f);
    EXPECT_FALSE(world.SamplePosition({2, 1.5f, 3}, hit, 1.0f, NavMesh::AllAreas));
    EXPECT_FALSE(world.SamplePosition({2, 0, 3}, hit, 1.0f, 0)) << "no area in the mask";
    // A mask holds one bit for each area, so the area's number has to be shifted into place.
    EXPECT_TRUE(world.SamplePosition({2, 0, 3}, hit, 1.0f, 1 << NavMesh::WalkableArea));
    NavMeshPath path;
    EXPECT_FALSE(world.CalculatePath({-5, 0, 0}, {5, 0, 0}, 0, path));
    EXPECT_FALSE(world.CalculatePath({-5, 0, 0}, {50, 0, 0}, NavMesh::AllAreas, path))
        << "target far off the mesh";
}

}  // namespace

/*
 * Builds the arena through a registered scene and checks it with the engine's own queries: ray
 * casts against walls and pillars, navmesh samples and an agent's walk, floor corners projected
 * through the camera, and one frame read back from GL. Load() has to run before a test reads refs,
 * because the scene's builder fills it. ArenaTest loads in SetUp, once the portrait resolution is
 * set. The GL test loads in its own body, after the platform system and render backend are in
 * place.
 */
#include "content/game/Arena.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/game/ArenaMaterials.h"
#include "engine/camera/CameraRig.h"
#include "engine/camera/CameraTargetGroup.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screenshot.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlesRenderBackend.h"
#include "tests/support/GlTestSupport.h"

namespace content {
namespace {

using engine::Vector2;
using engine::Vector3;

// The arena as the game scene has it: built by a registered scene's builder and loaded, so the
// navmesh comes from the scene load.
struct ArenaScene {
    // Members are destroyed in reverse order, so refs goes before the runtime whose scene holds
    // the objects it refers to.
    engine::Runtime rt;
    ArenaLayout layout;
    ArenaRefs refs;

    // The builder runs inside LoadScene, so refs is filled when this returns. In ArenaTest a
    // failed assertion here is fatal within SetUp, and gtest then skips the test body.
    void Load() {
        rt.RegisterScene("Arena", [this](engine::Scene&) { refs = BuildArena(layout); });
        ASSERT_TRUE(rt.LoadScene("Arena"));
    }
    // The floor is centred on the origin at height 0, and the y of the half extents is measured
    // along world z.
    std::vector<Vector3> FloorCorners() const {
        const Vector2 h = layout.halfExtents();
        return {{-h.x, 0, -h.y}, {h.x, 0, -h.y}, {-h.x, 0, h.y}, {h.x, 0, h.y}};
    }
    // A bit mask for ray casts, not the layer's index; compare a collider's layer() with
    // NameToLayer instead.
    static int World() { return engine::LayerMask::GetMask({"World"}); }
};

struct ArenaTest : ::testing::Test, ArenaScene {
    void SetUp() override {
        engine::Screen::SetResolution(720, 1280);
        Load();
    }
    // Viewport coordinates run from 0 to 1 across and up the screen, so (0.5, 0.5) is its middle.
    // The z test is needed because a point behind the camera can still project into that range.
    static ::testing::AssertionResult InView(const engine::Camera& camera, const Vector3& p) {
        const Vector3 v = camera.WorldToViewportPoint(p);
        if (v.z > 0 && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << p << " lands at viewport " << v;
    }
};

// The rays run along the four axes, so this also requires that no pillar stands on an axis between
// the centre and a wall: the first hit would then have another name and a shorter distance.
TEST_F(ArenaTest, WallsStopRaysFromTheCentreAtTheFloorsEdge) {
    const Vector2 h = layout.halfExtents();
    const struct {
        Vector3 direction;
        float edge;
    } cases[] = {
        {Vector3::right, h.x}, {Vector3::left, h.x}, {Vector3::forward, h.y}, {Vector3::back, h.y}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "towards " << c.direction);
        engine::RaycastHit hit;
        // The ray reaches only 0.01 past the floor's edge, so a wall set further back is missed
        // altogether and one set further in fails the distance check.
        ASSERT_TRUE(
            engine::Physics::Raycast({0, 0.5f, 0}, c.direction, c.edge + 0.01f, World(), hit));
        EXPECT_NEAR(hit.distance, c.edge, 0.01f);
        // rfind with position 0 can match only at the start of the name, so this is a "starts
        // with" test.
        EXPECT_EQ(hit.collider->gameObject().name().rfind("Wall", 0), 0u)
            << hit.collider->gameObject().name();
        EXPECT_EQ(hit.collider->gameObject().layer(), engine::LayerMask::NameToLayer("World"));
    }
}

TEST_F(ArenaTest, SpawnPointsStandInsideTheWallsOnTheNavMeshAwayFromTheCentre) {
    ASSERT_TRUE(engine::NavMesh::isBuilt());
    ASSERT_EQ(static_cast<int>(refs.spawnPoints.size()), layout.spawnPointCount);
    const Vector2 h = layout.halfExtents();
    const float radius = layout.navMesh.agentRadius;
    for (std::size_t i = 0; i < refs.spawnPoints.size(); ++i) {
        const engine::Transform& point = *refs.spawnPoints[i];
        const Vector3 p = point.position();
        SCOPED_TRACE(::testing::Message() << point.gameObject().name() << " at " << p);
        EXPECT_EQ(point.gameObject().name(), "SpawnPoint " + std::to_string(i + 1));
        EXPECT_EQ(point.parent(), refs.spawnPointsRoot.get());
        // The margin of one agent radius keeps an agent standing on the point from overlapping a
        // wall.
        EXPECT_LE(std::fabs(p.x), h.x - radius);
        EXPECT_LE(std::fabs(p.z), h.y - radius);
        engine::NavMeshHit hit;
        ASSERT_TRUE(engine::NavMesh::SamplePosition(p, hit, 0.5f));
        // Only x and z are compared, since the navmesh surface may lie at a slightly different
        // height from the point.
        EXPECT_LT(Vector2::Distance({hit.position.x, hit.position.z}, {p.x, p.z}), 0.05f);
        // The warrior starts in the middle: a point that near could never be used.
        EXPECT_GT(Vector2(p.x, p.z).magnitude(), 2.0f);
    }
}

// Takes the first spawn point whose straight line to the centre is blocked, so the walk has to go
// round something whatever order the points come in.
TEST_F(ArenaTest, AnEnemyFromASpawnPointWalksRoundAPillarToTheCentre) {
    Vector3 start;
    bool blocked = false;
    for (const auto& point : refs.spawnPoints) {
        const Vector3 p = point->position();
        const Vector3 eye = p + Vector3::up * 0.5f;
        // The ray is as long as the way to the centre and no longer, so a wall on the far side
        // cannot count as a pillar.
        if (engine::Physics::Raycast(eye, (-p).normalized(), p.magnitude(), World())) {
            start = p;
            blocked = true;
            break;
        }
    }
    ASSERT_TRUE(blocked) << "some spawn point should have a pillar between it and the centre";

    engine::GameObject& walker = engine::GameObject::Create("walker");
    const Vector3 near = start + Vector3(0.3f, 0, 0.3f);
    walker.transform().SetPosition(near);
    auto& agent = walker.AddComponent<engine::NavMeshAgent>();
    ASSERT_TRUE(agent.SetDestination(Vector3::zero));
    // near.magnitude() is the straight-line distance to the centre, so a path longer than that by
    // more than 0.1 cannot be straight.
    EXPECT_GT(agent.remainingDistance(), near.magnitude() + 0.1f)
        << "the path bends round the pillar";

    EXPECT_TRUE(rt.StepUntil([&] { return agent.remainingDistance() < 0.2f; }, 1200));
    const Vector3 end = walker.transform().position();
    // Measured from the walker's real position on the ground, so an agent that reports arrival
    // without having moved fails here.
    EXPECT_LT(Vector2(end.x, end.z).magnitude(), 0.3f);
}

TEST_F(ArenaTest, CameraLooksUpTheArenaAndKeepsTheWholeFloorInView) {
    rt.Step();
    engine::Camera* camera = engine::Camera::main();
    ASSERT_EQ(camera, refs.camera.get());
    const Vector3 forward = camera->transform().forward();
    EXPECT_NEAR(forward.x, 0.0f, 1e-4f) << "a swipe up the screen runs along +z";
    EXPECT_GT(forward.z, 0.0f);
    EXPECT_LT(forward.y, 0.0f);
    for (const Vector3& corner : FloorCorners())
        EXPECT_TRUE(InView(*camera, corner));

    // A wave crowding one corner, and the warrior in the middle, join the group the way the game
    // adds them: the shot widens rather than losing the far side of the floor.
    const Vector2 h = layout.halfExtents();
    for (const Vector3& p : {Vector3(h.x - 1, 0, h.y - 1), Vector3(h.x - 3, 0, h.y - 1),
                             Vector3(h.x - 1, 0, h.y - 3), Vector3::zero}) {
        engine::GameObject& member = engine::GameObject::Create("member");
        member.transform().SetPosition(p);
        refs.targetGroup->AddMember(&member.transform(), 1.0f, 1.0f);
    }
    // Gives the camera time to settle on the enlarged group before the corners are checked again.
    rt.StepSeconds(3.0);
    for (const Vector3& corner : FloorCorners())
        EXPECT_TRUE(InView(*camera, corner));
}

// Turned from portrait to landscape, the camera frames the floor again: across the screen's whole
// width on a tall screen, from the top band to the bottom on a wide one, the whole floor in view
// on both.
TEST_F(ArenaTest, TurningTheScreenReframesTheWholeFloorToFillIt) {
    // Checks that each floor corner is in view and returns the box round them in viewport units.
    // The starting values lie far outside the viewport, so the first corner replaces them all.
    const auto extent = [&](float& minX, float& maxX, float& minY, float& maxY) {
        minX = minY = 1e9f;
        maxX = maxY = -1e9f;
        for (const Vector3& corner : FloorCorners()) {
            EXPECT_TRUE(InView(*refs.camera, corner));
            const Vector3 v = refs.camera->WorldToViewportPoint(corner);
            minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
            minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
        }
    };
    float minX, maxX, minY, maxY;
    rt.StepSeconds(2.0);
    extent(minX, maxX, minY, maxY);
    // Together the two limits make the floor span more than 90% of the portrait width.
    EXPECT_LT(minX, 0.05f);
    EXPECT_GT(maxX, 0.95f);

    engine::Screen::SetResolution(1280, 720);
    rt.StepSeconds(4.0);
    extent(minX, maxX, minY, maxY);
    EXPECT_GT(minX, 0.2f) << "a wide screen leaves room at the sides";
    EXPECT_LT(minY, 0.05f);
    // The upper limit is loose because a band at the top may stay free of floor: corners from 0.04
    // to 0.75 pass, while 0.04 to 0.65 fails.
    EXPECT_GT(maxY, 0.7f);
}

// GlTest supplies the window and its size. It is the first base, so the runtime in ArenaScene is
// destroyed before it. Nothing here calls Load(), which is left to the test.
class ArenaOnGl : public glt::GlTest, public ArenaScene {};

TEST_F(ArenaOnGl, FloorShowsLitInTheMiddleOfTheFrame) {
    rt.AddSystem<engine::Platform>();
    auto gl = engine::GlesRenderBackend::Create();
    ASSERT_NE(gl, nullptr);
    engine::RenderSystem::Get().SetBackend(std::move(gl));
    Load();
    rt.Step();
    std::vector<engine::Color32> pixels;
    // The pixels are read before the swap, because the back buffer's contents are undefined after
    // it.
    ASSERT_TRUE(engine::Screenshot::ReadPixels(W(), H(), pixels));
    window().SwapBuffers();
    // Rows are stored from the bottom up, the same direction as the camera's screen points, so no
    // flip is needed.
    const auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * W() + x)]; };

    const engine::Color32 background(ArenaMaterials::kBackgroundColor);
    const long differing = std::count_if(pixels.begin(), pixels.end(), [&](engine::Color32 p) {
        return !glt::Near(p, background, 10);
    });
    EXPECT_GT(differing, static_cast<long>(pixels.size()) * 9 / 10)
        << "the arena and the terrace round it fill the frame";

    // The floor faces straight up: lit by the sky's ambient and by the sun's angle onto it, its
    // tile joints down to their brightness, its stone a few percent either way.
    const engine::Light& light = *refs.light;
    // The light's forward is the way its rays travel, so its negative points back at the sun. The
    // dot product with up is the cosine of the angle between them: 1 for a sun overhead, about
    // 0.87 for one 30 degrees off, and 0 once clamped for one below the floor.
    const float facing = std::max(0.0f, Vector3::Dot(Vector3::up, -light.transform().forward()));
    const engine::Color ambient = engine::RenderSettings::ambientLight();
    const engine::Color face = ArenaMaterials::kFloorColor;
    const float lit[3] = {face.r * (ambient.r + light.color().r * light.intensity() * facing),
                          face.g * (ambient.g + light.color().g * light.intensity() * facing),
                          face.b * (ambient.b + light.color().b * light.intensity() * facing)};
    const Vector3 centre = refs.camera->WorldToScreenPoint(Vector3::zero);
    const engine::Color32 floor = at(static_cast<int>(centre.x), static_cast<int>(centre.y));
    const int got[3] = {floor.r, floor.g, floor.b};
    for (int c = 0; c < 3; ++c) {
        // A channel cannot be brighter than 255, so the expected light is capped first. For
        // example, a face of 0.5 under ambient 0.4 and sun 0.8 gives 0.6, or 153, and the upper
        // limit below becomes about 169.
        const float brightest = std::min(1.0f, lit[c]) * 255.0f;
        EXPECT_GE(got[c], brightest * ArenaMaterials::kJointBrightness - 4) << "channel " << c;
        EXPECT_LE(got[c], brightest * 1.08f + 4) << "channel " << c;
    }
}

}  // namespace
}  // namespace content

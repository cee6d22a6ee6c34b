#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/internal/DetourWorld.h"
#include "engine/physics/BoxCollider.h"

using namespace engine;

namespace {

// GoogleTest builds a new fixture for each test, so rt starts fresh. The helpers are static, which
// lets the captureless scene callbacks in SceneLoadBuildsTheNavMesh call them.
struct NavMeshAgentTest : ::testing::Test {
    Runtime rt;

    static GameObject& Box(const std::string& name, const Vector3& center, const Vector3& size) {
        GameObject& go = GameObject::Create(name);
        go.transform().SetPosition(center);
        go.AddComponent<BoxCollider>().SetSize(size);
        return go;
    }
    // 20 x 20, top at y = 0.
    static void Floor() { Box("floor", {0, -0.5f, 0}, {20, 1, 20}); }
    // The position is set before the component is added, so the agent starts out where it should
    // stand and not at the origin.
    static NavMeshAgent& Agent(const std::string& name, const Vector3& position) {
        GameObject& go = GameObject::Create(name);
        go.transform().SetPosition(position);
        return go.AddComponent<NavMeshAgent>();
    }
    static Vector3 Position(const NavMeshAgent& a) { return a.transform().position(); }
    static float Flat(const Vector3& a, const Vector3& b) {
        return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z});
    }
    // Steps until the agent has come to rest on its path.
    bool WalkToRest(const NavMeshAgent& a, int maxFrames = 900) {
        // An agent that has just been given a path still has zero velocity, so the first five
        // frames never count as rest; without that the wait could end before the walk began. The
        // default limit of 900 frames is 15 seconds.
        int frames = 0;
        return rt.StepUntil([&] { return ++frames > 5 && a.velocity().magnitude() < 0.01f; },
                            maxFrames);
    }
};

TEST_F(NavMeshAgentTest, ABuildOfASceneWithoutFloorReturnsWhyAndTheAgentStaysOff) {
    NavMeshAgent& agent = Agent("walker", {0, 0, 0});
    LogCapture log;
    const NavMeshBuildResult result = NavMesh::Build();
    EXPECT_FALSE(result);
    EXPECT_EQ(result.status(), NavMeshBuildStatus::NothingWalkable);
    EXPECT_EQ(result.message(), "no walkable geometry");
    EXPECT_TRUE(log.Contains("NavMesh not built: no walkable geometry"));
    EXPECT_FALSE(NavMesh::isBuilt());
    EXPECT_FALSE(agent.isOnNavMesh());

    Floor();
    EXPECT_TRUE(NavMesh::Build());
    EXPECT_TRUE(agent.isOnNavMesh());
}

TEST_F(NavMeshAgentTest, WalksRoundAWallAndStopsAtTheStoppingDistance) {
    Floor();
    Box("wall", {0, 1, 0}, {0.5f, 2, 12});
    NavMeshAgent& agent = Agent("walker", {-5, 0, 0});
    agent.SetStoppingDistance(0.5f);
    ASSERT_TRUE(NavMesh::Build());
    const Vector3 target(5, 0, 0);
    ASSERT_TRUE(agent.SetDestination(target));
    EXPECT_TRUE(agent.hasPath());
    EXPECT_FALSE(agent.pathPending());
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete);
    // Shortest way past the wall's end, ignoring its thickness and the agent's radius: from (-5,
    // 0) to (0, 6) and on to (5, 0) is 2 * sqrt(61), about 15.6, while the straight line would be
    // only 10.
    const float straightRound = 2 * std::sqrt(25.0f + 36.0f);
    EXPECT_GT(agent.remainingDistance(), straightRound - 0.5f) << "measured along the bend";

    float previous = agent.remainingDistance();
    float widest = 0, clearance = Mathf::Infinity;
    int grew = 0;
    int frames = 0;
    const bool rested = rt.StepUntil(
        [&] {
            const Vector3 p = Position(agent);
            widest = std::max(widest, std::fabs(p.z));
            // Distance from the agent's centre to the wall's rectangle in the xz plane. Each axis
            // counts only the part beyond the wall's half extent: at (1, 6.5) dx is 0.75 and dz
            // 0.5, giving about 0.9.
            const float dx = std::max(std::fabs(p.x) - 0.25f, 0.0f);
            const float dz = std::max(std::fabs(p.z) - 6.0f, 0.0f);
            clearance = std::min(clearance, std::sqrt(dx * dx + dz * dz));
            const float r = agent.remainingDistance();
            if (r > previous + 0.01f) ++grew;
            previous = r;
            // Same rest test as WalkToRest, written out here because the measurements above have
            // to be taken in every frame.
            return ++frames > 5 && agent.velocity().magnitude() < 0.01f;
        },
        900);
    ASSERT_TRUE(rested);
    EXPECT_GT(widest, 6.0f) << "the path bends round the end of the wall";
    EXPECT_GT(clearance, 0.4f) << "the agent kept about its radius from the wall";
    EXPECT_EQ(grew, 0) << "the remaining distance only shrinks";
    EXPECT_NEAR(agent.remainingDistance(), 0.5f, 0.15f);
    EXPECT_NEAR(Flat(Position(agent), target), 0.5f, 0.15f);
    EXPECT_TRUE(agent.hasPath());

    const Vector3 rest = Position(agent);
    rt.Steps(30);
    EXPECT_LT(Flat(Position(agent), rest), 0.01f) << "stays at rest";
}

TEST_F(NavMeshAgentTest, IsStoppedHaltsTheAgentAndKeepsItsPath) {
    Floor();
    NavMeshAgent& agent = Agent("walker", {-8, 0, 0});
    ASSERT_TRUE(NavMesh::Build());
    ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
    rt.Steps(60);
    const float walked = Position(agent).x + 8;
    EXPECT_GT(walked, 2.0f);

    agent.SetIsStopped(true);
    // A second to brake, so that halted is taken at a standstill and the next 30 frames can show
    // any creeping.
    rt.Steps(60);
    const Vector3 halted = Position(agent);
    rt.Steps(30);
    EXPECT_LT(Flat(Position(agent), halted), 1e-3f);
    EXPECT_LT(agent.velocity().magnitude(), 1e-3f);
    EXPECT_TRUE(agent.hasPath());
    // The path is a straight line along z = 0, so what is left is simply the gap in x.
    EXPECT_NEAR(agent.remainingDistance(), 8 - halted.x, 0.05f);

    agent.SetIsStopped(false);
    rt.Steps(30);
    EXPECT_GT(Position(agent).x, halted.x + 0.5f) << "walks on when resumed";
}

TEST_F(NavMeshAgentTest, WarpTeleportsAndReplansToTheDestination) {
    Floor();
    NavMeshAgent& agent = Agent("walker", {-8, 0, -5});
    ASSERT_TRUE(NavMesh::Build());
    const Vector3 target(8, 0, -5);
    ASSERT_TRUE(agent.SetDestination(target));
    rt.Steps(30);

    ASSERT_TRUE(agent.Warp({0, 0.3f, 5}));
    EXPECT_LT(Vector3::Distance(Position(agent), {0, 0, 5}), 0.02f) << "on the mesh at once";
    EXPECT_EQ(agent.velocity(), Vector3::zero);
    EXPECT_TRUE(agent.hasPath());
    // There is no new SetDestination call: the old target is kept and the path is measured from
    // the new place, sqrt(8 * 8 + 10 * 10), about 12.8.
    EXPECT_NEAR(agent.remainingDistance(), Flat({0, 0, 5}, target), 0.05f);

    LogCapture log;
    EXPECT_FALSE(agent.Warp({60, 0, 0})) << "nowhere near the mesh";
    EXPECT_LT(Vector3::Distance(Position(agent), {0, 0, 5}), 0.02f);

    ASSERT_TRUE(WalkToRest(agent));
    EXPECT_LT(Flat(Position(agent), target), 0.1f);
}

TEST(NavMeshAgentAvoidance, CrossingAgentsAvoidEachOtherAtEveryQualityButNone) {
    using A = NavMeshAgent::Avoidance;
    struct Case {
        const char* what;
        A quality;
        float radiusA, radiusB;
        bool steers;  // swerves while still apart, not only once they touch
    };
    const Case cases[] = {
        {"standard", A::Standard, 0.5f, 0.5f, true},
        {"swarm", A::Swarm, 0.5f, 0.5f, true},
        {"fine", A::Fine, 0.5f, 0.5f, true},
        // A small swarm agent still sees a large one before they overlap.
        {"small swarm agent and a large one", A::Swarm, 0.25f, 1.25f, true},
        {"none: pushed aside only once they touch", A::None, 0.5f, 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Runtime rt;
        NavMeshAgentTest::Floor();
        NavMeshAgent& a = NavMeshAgentTest::Agent("a", {-6, 0, 0});
        NavMeshAgent& b = NavMeshAgentTest::Agent("b", {6, 0, 0.1f});
        for (NavMeshAgent* agent : {&a, &b})
            agent->SetAvoidance(c.quality);
        a.SetRadius(c.radiusA);
        b.SetRadius(c.radiusB);
        ASSERT_TRUE(NavMesh::Build());
        ASSERT_TRUE(a.SetDestination({6, 0, 0}));
        ASSERT_TRUE(b.SetDestination({-6, 0, 0.1f}));
        float closest = Mathf::Infinity;
        float swerve = 0;
        float apartAtSwerve = Mathf::Infinity;  // how far apart they were when one first swerved
        const auto flat = NavMeshAgentTest::Flat;
        const auto at = NavMeshAgentTest::Position;
        rt.StepUntil(
            [&] {
                closest = std::min(closest, flat(at(a), at(b)));
                swerve = std::max({swerve, std::fabs(at(a).z), std::fabs(at(b).z - 0.1f)});
                if (swerve > 0.05f && apartAtSwerve == Mathf::Infinity)
                    apartAtSwerve = flat(at(a), at(b));
                return a.remainingDistance() < 0.05f && b.remainingDistance() < 0.05f;
            },
            900);
        const float touching = c.radiusA + c.radiusB;
        EXPECT_GT(closest, 0.9f * touching) << "overlaps are resolved at once";
        EXPECT_GT(swerve, 0.3f);
        if (c.steers) {
            EXPECT_GT(apartAtSwerve, touching + 1.0f);
        } else {
            EXPECT_LT(apartAtSwerve, touching + 0.3f);
        }
        EXPECT_LT(flat(at(a), {6, 0, 0}), 0.1f);
        EXPECT_LT(flat(at(b), {-6, 0, 0.1f}), 0.1f);
    }
}

TEST_F(NavMeshAgentTest, UnreachableTargetGivesAPartialPathToTheNearestReachablePoint) {
    Floor();
    // A walled room around x in [3, 7], z in [-2, 2]; its inside is navmesh nobody can reach.
    Box("north", {5, 1, 2.2f}, {4.8f, 2, 0.4f});
    Box("south", {5, 1, -2.2f}, {4.8f, 2, 0.4f});
    Box("west", {2.8f, 1, 0}, {0.4f, 2, 4.8f});
    Box("east", {7.2f, 1, 0}, {0.4f, 2, 4.8f});
    NavMeshAgent& agent = Agent("walker", {-5, 0, 0});
    ASSERT_TRUE(NavMesh::Build());
    NavMeshHit inside;
    // Shows that there is mesh inside the room, so the partial path below comes from the walls and
    // not from a missing floor.
    ASSERT_TRUE(NavMesh::SamplePosition({5, 0, 0}, inside, 0.1f)) << "the room has a floor";

    // Nearer the west wall, so that the nearest reachable point is outside it.
    EXPECT_TRUE(agent.SetDestination({4, 0, 0}));
    EXPECT_TRUE(agent.hasPath());
    EXPECT_FALSE(agent.pathPending());
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathPartial);
    int entered = 0;
    int frames = 0;
    rt.StepUntil(
        [&] {
            const Vector3 p = Position(agent);
            if (p.x > 2.6f && p.x < 7.4f && std::fabs(p.z) < 2.4f) ++entered;
            return ++frames > 5 && agent.velocity().magnitude() < 0.01f;
        },
        900);
    EXPECT_EQ(entered, 0);
    const Vector3 end = Position(agent);
    // The west wall's outer face is at x = 2.6 and the mesh stops an agent radius before it, at
    // about 2.1. That is 1.9 from the target at x = 4, while the nearest point beyond the north or
    // south wall is 2.9 away.
    EXPECT_GT(end.x, 1.6f) << "walked up to the west wall";
    EXPECT_LT(end.x, 2.3f);
    EXPECT_LT(std::fabs(end.z), 0.5f);
    // Measured to the end of the partial path; the target itself is still almost 2 away.
    EXPECT_LT(agent.remainingDistance(), 0.1f) << "the partial path is walked to its end";
    rt.Steps(150);
    EXPECT_LT(Flat(Position(agent), end), 0.05f) << "and stays there";
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathPartial);
    EXPECT_NEAR(agent.destination().x, 4, 0.01f) << "the destination stays where it was asked";
}

TEST_F(NavMeshAgentTest, PathStateWithoutAPath) {
    Floor();
    NavMeshAgent& agent = Agent("walker", {-5, 0, 3});
    ASSERT_TRUE(NavMesh::Build());
    EXPECT_FALSE(agent.hasPath());
    EXPECT_FALSE(agent.pathPending());
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathInvalid);
    // Zero means nothing was asked for; a destination that can't be planned gives Infinity
    // instead, as checked below.
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    EXPECT_EQ(agent.destination(), Position(agent));

    EXPECT_FALSE(agent.SetDestination({60, 0, 0})) << "off the mesh";
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathInvalid);
    EXPECT_EQ(agent.remainingDistance(), Mathf::Infinity);

    ASSERT_TRUE(agent.SetDestination({5, 0, 3}));
    rt.Steps(20);
    // Called in mid-walk, so the agent still has speed to lose when its path is gone.
    agent.ResetPath();
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    ASSERT_TRUE(WalkToRest(agent));
    const Vector3 rest = Position(agent);
    rt.Steps(20);
    EXPECT_LT(Flat(Position(agent), rest), 1e-3f) << "brakes to a halt and stays";

    agent.SetEnabled(false);
    EXPECT_FALSE(agent.SetDestination({5, 0, 3})) << "a disabled agent plans nothing";
    EXPECT_FALSE(agent.hasPath());
    EXPECT_FALSE(agent.isOnNavMesh());
}

TEST_F(NavMeshAgentTest, UpdateRotationTurnsTheObjectAlongItsMovement) {
    Floor();
    NavMeshAgent& turning = Agent("turning", {0, 0, -3});
    NavMeshAgent& fixed = Agent("fixed", {0, 0, 3});
    fixed.SetUpdateRotation(false);
    for (NavMeshAgent* a : {&turning, &fixed})
        a->SetAngularSpeed(90);
    ASSERT_TRUE(NavMesh::Build());
    ASSERT_TRUE(turning.SetDestination({8, 0, -3}));
    ASSERT_TRUE(fixed.SetDestination({8, 0, 3}));

    // Facing +x from the identity rotation is a quarter turn. At 90 degrees per second it takes 60
    // frames, so 90 frames leave time to spare.
    float fastest = 0;
    for (int i = 0; i < 90; ++i) {
        const Quaternion before = turning.transform().rotation();
        rt.Step();
        // Keeps the largest turn of a single frame, whose limit is 90 / 60 = 1.5 degrees; the
        // final direction alone wouldn't show a sudden snap.
        fastest = std::max(fastest, Quaternion::Angle(before, turning.transform().rotation()));
    }
    EXPECT_LE(fastest, 90.0f / 60.0f + 0.01f) << "at most angularSpeed";
    EXPECT_LT(Vector3::Angle(turning.transform().forward(), Vector3::right), 2.0f);
    EXPECT_EQ(fixed.transform().rotation(), Quaternion::identity);
    EXPECT_GT(Position(fixed).x, 2.0f) << "moves all the same";
}

TEST_F(NavMeshAgentTest, AgentEnabledBeforeTheNavMeshIsPlacedWhenItIsBuilt) {
    LogCapture log;
    NavMeshAgent& agent = Agent("early", {-5, 0.3f, 0});
    // Returns false as nothing can be planned yet, but the request is remembered: pathPending is
    // true, and Build below plans it without a second call.
    EXPECT_FALSE(agent.SetDestination({5, 0, 0}));
    EXPECT_TRUE(agent.pathPending());
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_EQ(agent.remainingDistance(), Mathf::Infinity);
    rt.Steps(3);
    EXPECT_FALSE(NavMesh::isBuilt());
    EXPECT_TRUE(log.Contains("no walkable geometry"));

    Floor();
    ASSERT_TRUE(NavMesh::Build());
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_NEAR(Position(agent).y, 0, 0.05f) << "snapped onto the mesh";
    EXPECT_TRUE(agent.hasPath());
    EXPECT_FALSE(agent.pathPending());
    ASSERT_TRUE(WalkToRest(agent));
    EXPECT_LT(Flat(Position(agent), {5, 0, 0}), 0.1f);
}

// Runs the same scene twice in one Runtime, with the blocker on the walker's straight line. The
// enabled pass shows that the blocker would be avoided, which gives the disabled pass its meaning.
TEST_F(NavMeshAgentTest, ADisabledAgentLeavesTheCrowd) {
    for (bool blockerEnabled : {true, false}) {
        SCOPED_TRACE(blockerEnabled ? "blocker enabled" : "blocker disabled");
        Floor();
        NavMeshAgent& walker = Agent("walker", {-6, 0, 0});
        NavMeshAgent& blocker = Agent("blocker", {0, 0, 0});
        ASSERT_TRUE(NavMesh::Build());
        blocker.SetEnabled(blockerEnabled);
        ASSERT_TRUE(walker.SetDestination({6, 0, 0}));
        float swerve = 0;
        rt.StepUntil(
            [&] {
                swerve = std::max(swerve, std::fabs(Position(walker).z));
                return walker.remainingDistance() < 0.05f;
            },
            900);
        if (blockerEnabled) {
            EXPECT_GT(swerve, 0.3f) << "walks round the other agent";
        } else {
            EXPECT_LT(swerve, 0.05f) << "walks straight through where it stands";
            EXPECT_LT(Vector3::Distance(Position(blocker), Vector3::zero), 0.01f);
            EXPECT_FALSE(blocker.isOnNavMesh());
            EXPECT_EQ(blocker.velocity(), Vector3::zero);
        }
        // Both passes share the scene, so the objects must be gone at once; a leftover floor or
        // agent would affect the next pass.
        for (GameObject* go : rt.activeScene().GetRootGameObjects())
            Object::DestroyImmediate(go);
    }
}

TEST_F(NavMeshAgentTest, CrowdGrowsAndKeepsThePathsOfItsAgents) {
    Box("floor", {0, -0.5f, 0}, {40, 1, 40});
    std::vector<NavMeshAgent*> agents;
    auto add = [&](int i) {
        // 15 columns 2.4 apart from x = -16.8 to 16.8, with rows going up from z = -12. Agent 149
        // is in column 14, row 9, at (16.8, 9.6), so the grid and its targets fit on the 40 x 40
        // floor.
        const Vector3 at(-16.8f + 2.4f * static_cast<float>(i % 15), 0,
                         -12 + 2.4f * static_cast<float>(i / 15));
        agents.push_back(&Agent("agent" + std::to_string(i), at));
        // The return value is ignored: for the first 60 there is no mesh yet, and their requests
        // wait for Build.
        agents.back()->SetDestination({at.x, 0, at.z + 1.0f});
    };
    for (int i = 0; i < 60; ++i)
        add(i);
    ASSERT_TRUE(NavMesh::Build());
    DetourWorld& world = *rt.GetSystem<DetourWorld>();
    EXPECT_EQ(world.crowdCapacity(), DetourWorld::kInitialCrowdCapacity);
    // The first 60 left the initial capacity as it was; with these 90 the crowd has to hold 150,
    // and agents that already had a path must keep it.
    for (int i = 60; i < 150; ++i)
        add(i);
    EXPECT_GE(world.crowdCapacity(), 150);
    int placed = 0, withPath = 0;
    for (NavMeshAgent* a : agents) {
        placed += a->isOnNavMesh();
        withPath += a->hasPath();
    }
    EXPECT_EQ(placed, 150);
    EXPECT_EQ(withPath, 150) << "paths survive the crowd being recreated";
    rt.Steps(10);
    int moving = 0;
    for (NavMeshAgent* a : agents)
        moving += a->velocity().magnitude() > 0.1f;
    EXPECT_EQ(moving, 150);
}

TEST_F(NavMeshAgentTest, SceneLoadBuildsTheNavMesh) {
    rt.RegisterScene("Arena", [](Scene&) {
        Floor();
        Agent("enemy", {2, 0.5f, 2});
    });
    rt.RegisterScene("Menu", [](Scene&) { GameObject::Create("title"); });
    // NavMesh::Build isn't called: loading the scene has to build the mesh and place the enemy,
    // which starts 0.5 above the floor.
    ASSERT_TRUE(rt.LoadScene("Arena"));
    EXPECT_TRUE(NavMesh::isBuilt());
    NavMeshAgent* enemy = FindObjectOfType<NavMeshAgent>();
    ASSERT_NE(enemy, nullptr);
    EXPECT_TRUE(enemy->isOnNavMesh());
    EXPECT_NEAR(Position(*enemy).y, 0, 0.05f);

    LogCapture log;
    ASSERT_TRUE(rt.LoadScene("Menu"));
    EXPECT_FALSE(NavMesh::isBuilt());
    EXPECT_TRUE(log.entries().empty()) << "a scene without geometry or agents needs no navmesh";
}

TEST_F(NavMeshAgentTest, TogglingAnObstacleRebuildsAndAgentsReplan) {
    Floor();
    // Low enough to step onto; as an obstacle it has to be walked round.
    GameObject& crate = Box("crate", {0, 0.15f, 0}, {2, 0.3f, 8});
    NavMeshObstacle& obstacle = crate.AddComponent<NavMeshObstacle>();
    obstacle.SetEnabled(false);
    NavMeshAgent& agent = Agent("walker", {-6, 0, 0});
    ASSERT_TRUE(NavMesh::Build());
    ASSERT_TRUE(agent.SetDestination({6, 0, 0}));
    EXPECT_NEAR(agent.remainingDistance(), 12, 0.2f) << "over the crate";

    obstacle.SetEnabled(true);
    // One frame is enough for the rebuild and the new path; neither Build nor SetDestination is
    // called again.
    rt.Step();
    EXPECT_TRUE(agent.hasPath());
    // The crate reaches z = 4, so even a way that touched its corners would be 2 * sqrt(5 * 5 + 4
    // * 4) + 2, about 14.8, against 12 straight across.
    EXPECT_GT(agent.remainingDistance(), 13.0f) << "round the crate";
    ASSERT_TRUE(WalkToRest(agent));
    EXPECT_LT(Flat(Position(agent), {6, 0, 0}), 0.1f);
}

// Two rooms, west and east of a wall along x = 0, joined by a north and a south gap; a gate
// (a trigger box marked as an obstacle) can close each gap.
struct GatedRooms : NavMeshAgentTest {
    NavMeshObstacle& north;
    NavMeshObstacle& south;

    GatedRooms() : north(Gate("north", 6.5f)), south(Gate("south", -6.5f)) {
        Floor();
        Box("wall-south", {0, 1, -9}, {0.5f, 2, 2});
        Box("wall-middle", {0, 1, 0}, {0.5f, 2, 10});
        Box("wall-north", {0, 1, 9}, {0.5f, 2, 2});
    }
    static NavMeshObstacle& Gate(const std::string& name, float z) {
        GameObject& go = GameObject::Create(name);
        go.transform().SetPosition({0, 1, z});
        auto& box = go.AddComponent<BoxCollider>();
        box.SetSize({1, 2, 4});
        box.SetIsTrigger(true);
        auto& obstacle = go.AddComponent<NavMeshObstacle>();
        obstacle.SetEnabled(false);
        return obstacle;
    }
    // Walks the agent to rest and returns the southernmost z it passed.
    float WalkToRestVia(const NavMeshAgent& a) {
        float southmost = Mathf::Infinity;
        int frames = 0;
        rt.StepUntil(
            [&] {
                southmost = std::min(southmost, Position(a).z);
                return ++frames > 5 && a.velocity().magnitude() < 0.01f;
            },
            1800);
        return southmost;
    }
};

TEST_F(GatedRooms, AGateAcrossTheWayReroutesAgentsAndOpeningItLetsThemThrough) {
    NavMeshAgent& agent = Agent("walker", {-6, 0, 6});
    ASSERT_TRUE(NavMesh::Build());
    const Vector3 east(6, 0, 6), west(-6, 0, 6);
    ASSERT_TRUE(agent.SetDestination(east));
    EXPECT_NEAR(agent.remainingDistance(), 12, 0.5f) << "through the north gap";

    north.SetEnabled(true);
    rt.Step();
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_GT(agent.remainingDistance(), 24.0f) << "round by the south gap";
    EXPECT_LT(WalkToRestVia(agent), -4.0f) << "went through the south gap";
    EXPECT_LT(Flat(Position(agent), east), 0.1f);

    // Both gaps closed: only a partial path, to the wall beside the south gap, away from the north
    // gate's part of the navmesh.
    south.SetEnabled(true);
    rt.Step();
    const Vector3 southWest(-6, 0, -9);
    ASSERT_TRUE(agent.SetDestination(southWest));
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathPartial);
    WalkToRestVia(agent);
    EXPECT_GT(Position(agent).x, 0.0f) << "held on the east side";
    EXPECT_LT(Position(agent).z, -4.0f);

    // Opening the north gate opens the way, without a new destination.
    north.SetEnabled(false);
    rt.Step();
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete);
    float northmost = Mathf::NegativeInfinity;
    int frames = 0;
    rt.StepUntil(
        [&] {
            northmost = std::max(northmost, Position(agent).z);
            return ++frames > 5 && agent.velocity().magnitude() < 0.01f;
        },
        1800);
    EXPECT_GT(northmost, 4.0f) << "through the north gap";
    EXPECT_LT(Flat(Position(agent), southWest), 0.1f);
}

TEST_F(GatedRooms, AGateClosedOnAnAgentPutsItBesideTheGate) {
    NavMeshAgent& agent = Agent("walker", {0, 0, 6.5f});
    ASSERT_TRUE(NavMesh::Build());
    rt.Step();
    ASSERT_TRUE(agent.isOnNavMesh());
    north.SetEnabled(true);
    rt.Step();
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_GT(std::fabs(Position(agent).x), 0.9f) << "out of the gate and its radius";
    ASSERT_TRUE(agent.SetDestination({-6, 0, -6}));
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete);
}

TEST_F(NavMeshAgentTest, MovingTheObjectByHandMovesTheAgent) {
    Floor();
    NavMeshAgent& agent = Agent("walker", {-6, 0, -4});
    ASSERT_TRUE(NavMesh::Build());
    const Vector3 target(6, 0, -4);
    ASSERT_TRUE(agent.SetDestination(target));
    rt.Steps(20);

    const Vector3 nudged = Position(agent) + Vector3(0, 0, 0.3f);
    // The transform is written directly, without Warp; the agent has to pick up the shift in the
    // next frame and not pull the object back to its own position.
    agent.transform().SetPosition(nudged);
    rt.Step();
    EXPECT_NEAR(Position(agent).z, nudged.z, 0.05f) << "a small push is kept";

    agent.transform().SetPosition({-6, 0, 4});
    rt.Step();
    EXPECT_LT(Flat(Position(agent), {-6, 0, 4}), 0.2f) << "a jump is followed";
    EXPECT_TRUE(agent.hasPath());
    // The path now starts at the new place: from (-6, 4) to (6, -4) is sqrt(144 + 64), about 14.4.
    EXPECT_NEAR(agent.remainingDistance(), Flat(Position(agent), target), 0.05f);
    ASSERT_TRUE(WalkToRest(agent));
    EXPECT_LT(Flat(Position(agent), target), 0.1f);
}

}  // namespace

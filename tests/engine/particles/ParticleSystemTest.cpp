/*
 * Drives particle systems through a simulated clock and checks what they hold afterwards. A
 * typical test configures a system through its modules, starts it with Play or Emit, steps the
 * runtime, then counts or copies out the particles. A step is a sixtieth of a second, so 30 steps
 * make half a second, and expected values are worked out from that. Tests that loop over systems
 * destroy each one at the end of its pass, which keeps the cases apart within one runtime.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/math/Gradient.h"
#include "tests/engine/particles/ParticleFixture.h"

using namespace engine;
using quill::test::ParticleFixture;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The grey level equals the time asked for, so a test can tell from a colour where the gradient
// was sampled.
Gradient BlackToWhite() {
    Gradient g;
    g.SetColorKeys({GradientColorKey(Color::black, 0.0f), GradientColorKey(Color::white, 1.0f)});
    return g;
}

using ParticleSystemTest = ParticleFixture;

// The fixture's particles live 100 s and the longest case runs 2.5 s, so none dies and the live
// count is the number emitted.
TEST_F(ParticleSystemTest, EmitsAtTheRateAndInBurstsWhilePlaying) {
    struct Case {
        std::string name;
        float rate;
        std::vector<Burst> bursts;
        double seconds;
        int expected;
        float duration = 10.0f;
        bool loop = true;
        float startDelay = 0.0f;
        bool enabled = true;
    };
    // Rates count whole particles: 10 a second for 1.05 s is 10.5, so 10, and a delay of 0.5 s
    // leaves 0.55 s, so 5. Three particles at 0, 0.25 and 0.5 s give 6 by 0.3 s and 9 in the end.
    // The endless burst fires at 0, 0.5, 1, 1.5 and 2 s, five times two; counting a seam for both
    // cycles would give more. The one-shot adds one burst particle to the 10 of its single second.
    const std::vector<Case> cases = {
        {"rate of 10 for 1.05 s", 10.0f, {}, 1.05, 10},
        {"rate of 30 for 0.55 s", 30.0f, {}, 0.55, 16},
        {"rate waits for the start delay", 10.0f, {}, 1.05, 5, 10.0f, true, 0.5f},
        {"burst at the start", 0.0f, {Burst(0.0f, 5)}, kFrame, 5},
        {"burst not yet due", 0.0f, {Burst(0.5f, 4)}, 0.4, 0},
        {"burst once due", 0.0f, {Burst(0.5f, 4)}, 0.6, 4},
        {"repeats every interval", 0.0f, {Burst(0.0f, 3.0f, 3, 0.25f)}, 0.3, 6},
        {"repeats end after their cycles", 0.0f, {Burst(0.0f, 3.0f, 3, 0.25f)}, 1.0, 9},
        {"endless repeats, never twice at a cycle's seam",
         0.0f,
         {Burst(0.0f, 2.0f, 0, 0.5f)},
         2.2,
         10,
         1.0f},
        {"a loop fires its bursts again each cycle", 0.0f, {Burst(0.0f, 2)}, 2.5, 6, 1.0f},
        {"a one-shot emits for one cycle", 10.0f, {Burst(0.0f, 1)}, 2.5, 11, 1.0f, false},
        {"disabled emission", 10.0f, {Burst(0.0f, 5)}, 1.05, 0, 10.0f, true, 0.0f, false},
    };
    for (const Case& c : cases) {
        ParticleSystem& ps = MakeSystem(c.name);
        ps.main().duration = c.duration;
        ps.main().loop = c.loop;
        ps.main().startDelay = c.startDelay;
        ps.emission().enabled = c.enabled;
        ps.emission().rateOverTime = c.rate;
        ps.emission().bursts = c.bursts;
        ps.Play();
        rt.StepSeconds(c.seconds);
        EXPECT_EQ(ps.particleCount(), c.expected) << c.name;
        Object::DestroyImmediate(ps.gameObject());
    }
}

TEST_F(ParticleSystemTest, ParticlesAgeAndDieAtTheEndOfTheirLifetime) {
    ParticleSystem& fixed = MakeSystem("fixed");
    fixed.main().startLifetime = 0.5f;
    fixed.Emit(10);
    // 24 steps are 0.4 s, which leaves 0.1 s of the 0.5 s. Play is never called: emitted particles
    // age even in a system that was not started.
    rt.Steps(24);
    ASSERT_EQ(fixed.particleCount(), 10);
    for (const Particle& p : Read(fixed)) {
        EXPECT_FLOAT_EQ(p.startLifetime, 0.5f);
        EXPECT_NEAR(p.remainingLifetime, 0.1f, 1e-4f);
    }
    // 33 steps in all make 0.55 s, well past the lifetime, so rounding in the summed steps does
    // not matter.
    rt.Steps(9);
    EXPECT_EQ(fixed.particleCount(), 0);

    ParticleSystem& spread = MakeSystem("spread");
    // Lifetimes are drawn between the two values, so after 0.4 s about half of the 200 should be
    // left. The wide limits rule out a draw that sticks to one end.
    spread.main().startLifetime = MinMaxCurve(0.2f, 0.6f);
    spread.Emit(200);
    rt.Steps(24);
    const std::vector<Particle> alive = Read(spread);
    EXPECT_GT(alive.size(), 20u);
    EXPECT_LT(alive.size(), 180u);
    for (const Particle& p : alive) {
        EXPECT_GT(p.startLifetime, 0.4f) << "shorter lives are over";
        EXPECT_LE(p.startLifetime, 0.6f);
        EXPECT_NEAR(p.remainingLifetime, p.startLifetime - 0.4f, 1e-4f);
    }
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEveryWayIn) {
    ParticleSystem& ps = MakeSystem();
    ps.main().maxParticles = 5;
    // One step asks for 600 / 60 = 10 particles from the rate and 20 from the burst, six times the
    // cap.
    ps.emission().rateOverTime = 600.0f;
    ps.emission().bursts = {Burst(0.0f, 20)};
    ps.Play();
    rt.Step();
    EXPECT_EQ(ps.particleCount(), 5);
    ps.Emit(10);
    EXPECT_EQ(ps.particleCount(), 5);
    const std::vector<Particle> eight(8);
    ps.SetParticles(eight);
    EXPECT_EQ(ps.particleCount(), 5);

    // A cap lowered below the live count takes effect by the next step, which cuts 5 down to 3.
    ps.main().maxParticles = 3;
    rt.Step();
    EXPECT_EQ(ps.particleCount(), 3);
    // Clearing first makes the final count come from Emit alone: 50 asked for, 40 kept.
    ps.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    ps.main().maxParticles = 40;
    ps.Emit(50);
    EXPECT_EQ(ps.particleCount(), 40);
}

TEST_F(ParticleSystemTest, LoopingKeepsPlayingWhileAOneShotEndsAfterDurationAndLifetime) {
    struct Case {
        bool loop;
        bool emittingAfterDuration;
        bool playingAfterLifetime;
    };
    for (const Case c : {Case{true, true, true}, Case{false, false, false}}) {
        ParticleSystem& ps = MakeSystem(c.loop ? "loop" : "one-shot");
        ps.main().duration = 1.0f;
        ps.main().loop = c.loop;
        ps.main().startLifetime = 0.5f;
        ps.emission().rateOverTime = 10.0f;
        ps.Play();
        EXPECT_TRUE(ps.isPlaying());
        EXPECT_TRUE(ps.isEmitting());

        // The one-shot stopped emitting at 1 s, but its last particles, born shortly before, live
        // until about 1.5 s and keep it playing.
        rt.StepSeconds(1.25);
        EXPECT_TRUE(ps.isPlaying()) << "particles are still alive";
        EXPECT_EQ(ps.isEmitting(), c.emittingAfterDuration);
        EXPECT_GT(ps.particleCount(), 0);

        // 1.6 s in all is past the last death at about 1.5 s, so the one-shot ends by itself while
        // the loop still has newer particles.
        rt.StepSeconds(0.35);
        EXPECT_EQ(ps.isPlaying(), c.playingAfterLifetime);
        EXPECT_EQ(ps.isStopped(), !c.playingAfterLifetime);
        EXPECT_EQ(ps.particleCount() > 0, c.loop);
        Object::DestroyImmediate(ps.gameObject());
    }
}

TEST_F(ParticleSystemTest, EmitParamsOverrideTheModulesTheySet) {
    ParticleSystem& ps = MakeSystem();
    ps.transform().SetPosition(Vector3(5.0f, 0.0f, 0.0f));
    ps.main().startSize = 3.0f;
    ps.main().startColor = Color::red;
    ps.main().startLifetime = 7.0f;
    ps.main().startSpeed = 1.0f;
    ps.shape().enabled = true;
    ps.shape().shapeType = ParticleSystemShapeType::Sphere;
    ps.shape().radius = 2.0f;
    // Zero thickness puts births on the sphere's surface, so their distance from its centre is the
    // radius and can be checked.
    ps.shape().radiusThickness = 0.0f;
    const Vector3 at(1.0f, 2.0f, 3.0f);

    EmitParams all;
    all.position = at;
    all.velocity = Vector3(0.0f, 4.0f, 0.0f);
    all.startSize = 0.5f;
    all.startLifetime = 2.0f;
    all.rotation = 45.0f;
    all.startColor = Color::blue;
    ps.Emit(all, 1);

    // Sets the position alone, so size, lifetime, colour and speed must come from the modules.
    // With the shape applied, the position becomes the centre of the sphere.
    EmitParams onShape;
    onShape.position = at;
    onShape.applyShapeToPosition = true;
    ps.Emit(onShape, 1);

    EmitParams atPoint;
    atPoint.position = at;
    ps.Emit(atPoint, 1);

    const std::vector<Particle> p = Read(ps);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].position, at);
    EXPECT_EQ(p[0].velocity, Vector3(0.0f, 4.0f, 0.0f));
    EXPECT_FLOAT_EQ(p[0].startSize, 0.5f);
    EXPECT_FLOAT_EQ(p[0].startLifetime, 2.0f);
    EXPECT_FLOAT_EQ(p[0].remainingLifetime, 2.0f);
    EXPECT_FLOAT_EQ(p[0].rotation, 45.0f);
    EXPECT_EQ(p[0].startColor, Color::blue);

    EXPECT_NEAR(Vector3::Distance(p[1].position, at), 2.0f, 1e-4f);
    // Dividing the offset by the radius 2 gives the unit vector outwards, which at a start speed
    // of 1 is the velocity.
    EXPECT_EQ(p[1].velocity, (p[1].position - at) / 2.0f) << "outwards at the start speed";
    EXPECT_FLOAT_EQ(p[1].startSize, 3.0f);
    EXPECT_FLOAT_EQ(p[1].startLifetime, 7.0f);
    EXPECT_EQ(p[1].startColor, Color::red);

    EXPECT_EQ(p[2].position, at) << "without the shape the position is taken as it is";
    EXPECT_NEAR(p[2].velocity.magnitude(), 1.0f, 1e-5f);
}

TEST_F(ParticleSystemTest, SetParticlesTakesBackWhatGetParticlesGaveAndKeepsTheChanges) {
    ParticleSystem& ps = MakeSystem();
    ps.main().startSpeed = MinMaxCurve(1.0f, 2.0f);
    ps.shape().enabled = true;
    ps.Emit(4);
    // Larger than needed, so the returned count says how many entries are valid; passing 4 back
    // leaves the other 12 out.
    std::vector<Particle> buffer(16);
    ASSERT_EQ(ps.GetParticles(buffer), 4);
    ps.SetParticles(buffer, 4);
    const std::vector<Particle> same = Read(ps);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(same[i].position.Equals(buffer[i].position));
        EXPECT_TRUE(same[i].velocity.Equals(buffer[i].velocity));
        EXPECT_EQ(same[i].remainingLifetime, buffer[i].remainingLifetime);
        EXPECT_EQ(same[i].randomSeed, buffer[i].randomSeed);
    }

    // One kind of change per particle: [0] gets a new velocity, [1] is handed back dead and [2] is
    // parked. Dropping [1] moves [2] to index 1 in later reads.
    buffer[0].velocity = Vector3(6.0f, 0.0f, 0.0f);
    buffer[1].remainingLifetime = -1.0f;
    buffer[2].position = Vector3(0.0f, 5.0f, 0.0f);
    buffer[2].velocity = Vector3::zero;
    ps.SetParticles(buffer, 4);
    EXPECT_EQ(ps.particleCount(), 3) << "a particle handed back dead is gone";

    const Vector3 start = buffer[0].position;
    // Half a second at 6 units a second moves the first by 3 and takes 0.5 off the parked one's
    // 100 s.
    rt.Steps(30);
    const std::vector<Particle> moved = Read(ps);
    ASSERT_EQ(moved.size(), 3u);
    EXPECT_NEAR(moved[0].position.x - start.x, 3.0f, 1e-3f);
    EXPECT_EQ(moved[1].position, Vector3(0.0f, 5.0f, 0.0f));
    EXPECT_NEAR(moved[1].remainingLifetime, 99.5f, 1e-3f);

    // A buffer smaller than the live count takes only what fits, 2 of 3.
    std::vector<Particle> two(2);
    EXPECT_EQ(ps.GetParticles(two), 2);
    ps.SetParticles(moved, 1);
    EXPECT_EQ(ps.particleCount(), 1);
}

TEST_F(ParticleSystemTest, SimulationSpaceDecidesWhetherParticlesFollowTheSystem) {
    GameObject& frame = GameObject::Create("space");
    struct Case {
        ParticleSystemSimulationSpace space;
        Vector3 afterMoves;
    };
    // System and frame move in each case, but only the one whose space is simulated may carry the
    // particle. Local: the 90 degree turn swings (0, 0, 1) to (1, 0, 0), and the move adds 10.
    // World: nothing changes. Custom: the frame shifts by 3 along z, so 1 becomes 4.
    const Case cases[] = {
        {ParticleSystemSimulationSpace::Local, Vector3(11.0f, 0.0f, 0.0f)},
        {ParticleSystemSimulationSpace::World, Vector3(0.0f, 0.0f, 1.0f)},
        {ParticleSystemSimulationSpace::Custom, Vector3(0.0f, 0.0f, 4.0f)},
    };
    for (const Case& c : cases) {
        // The previous case moved the frame, so it is put back before a new particle is born.
        frame.transform().SetPosition(Vector3(0.0f, 5.0f, 0.0f));
        frame.transform().SetRotation(Quaternion::identity);
        ParticleSystem& ps = MakeSystem();
        ps.main().simulationSpace = c.space;
        ps.main().customSimulationSpace = &frame.transform();
        ps.shape().enabled = true;
        ps.shape().shapeType = ParticleSystemShapeType::Box;
        // A box of no size with an offset gives a known birth point, one unit ahead of the system.
        // The start speed is 0, so the particle moves only if its space does.
        ps.shape().scale = Vector3::zero;
        ps.shape().position = Vector3(0.0f, 0.0f, 1.0f);
        ps.Emit(1);

        // Converts a stored position to world space. Capturing by reference makes it use the
        // transforms as they are at the call, so it serves both before and after the moves.
        auto worldOf = [&](const Particle& p) {
            switch (c.space) {
                case ParticleSystemSimulationSpace::Local:
                    return ps.transform().position() + ps.transform().rotation() * p.position;
                case ParticleSystemSimulationSpace::Custom:
                    return frame.transform().position() + frame.transform().rotation() * p.position;
                case ParticleSystemSimulationSpace::World:
                    break;
            }
            return p.position;
        };
        const auto name = static_cast<int>(c.space);
        EXPECT_EQ(worldOf(Read(ps)[0]), Vector3(0.0f, 0.0f, 1.0f)) << name;

        ps.transform().SetPosition(Vector3(10.0f, 0.0f, 0.0f));
        ps.transform().SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
        frame.transform().SetPosition(Vector3(0.0f, 5.0f, 3.0f));
        rt.Step();
        EXPECT_EQ(worldOf(Read(ps)[0]), c.afterMoves) << name;
        Object::DestroyImmediate(ps.gameObject());
    }
}

TEST_F(ParticleSystemTest, StartDirectionTurnsWithTheSystemAndGravityPullsDownInTheWorld) {
    GameObject& frame = GameObject::Create("space");
    // Turning the frame makes its down differ from the world's, so gravity applied along the
    // frame's axes would fail the check.
    frame.transform().SetRotation(Quaternion::Euler(45.0f, 0.0f, 0.0f));
    const Quaternion turn = Quaternion::Euler(30.0f, 90.0f, 0.0f);
    for (const auto space :
         {ParticleSystemSimulationSpace::Local, ParticleSystemSimulationSpace::World,
          ParticleSystemSimulationSpace::Custom}) {
        ParticleSystem& ps = MakeSystem();
        ps.transform().SetRotation(turn);
        ps.main().simulationSpace = space;
        ps.main().customSimulationSpace = &frame.transform();
        ps.main().startSpeed = 3.0f;
        ps.main().gravityModifier = 2.0f;
        ps.Emit(1);
        rt.Steps(30);
        Vector3 v = Read(ps)[0].velocity;
        if (space == ParticleSystemSimulationSpace::Local) v = turn * v;
        if (space == ParticleSystemSimulationSpace::Custom) v = frame.transform().rotation() * v;
        // Start speed 3 along the turned forward axis, plus gravity over half a second: 9.81 x 2 x
        // 0.5 = 9.81 downwards.
        const Vector3 expected = turn * Vector3::forward * 3.0f + Vector3(0.0f, -9.81f, 0.0f);
        EXPECT_NEAR(Vector3::Distance(v, expected), 0.0f, 1e-3f) << static_cast<int>(space);
        Object::DestroyImmediate(ps.gameObject());
    }
}

TEST_F(ParticleSystemTest, AMovingWorldSpaceEmitterLeavesItsParticlesAlongItsPath) {
    ParticleSystem& ps = MakeSystem();
    ps.main().simulationSpace = ParticleSystemSimulationSpace::World;
    ps.emission().rateOverTime = 600.0f;
    ps.Play();
    rt.Step();
    // The first step's particles were born before the move; clearing them leaves only those of the
    // step that covers it, while emission goes on.
    ps.Clear();
    ps.transform().SetPosition(Vector3(1.0f, 0.0f, 0.0f));
    rt.Step();
    std::vector<float> xs;
    for (const Particle& p : Read(ps))
        xs.push_back(p.position.x);
    // 600 a second is 10 in a step. Spread over the one unit moved, they lie about 0.1 apart, so
    // the outermost fall within 0.2 of the ends.
    ASSERT_EQ(xs.size(), 10u);
    std::sort(xs.begin(), xs.end());
    EXPECT_GE(xs.front(), 0.0f);
    EXPECT_LT(xs.front(), 0.2f);
    EXPECT_GT(xs.back(), 0.8f);
    EXPECT_LE(xs.back(), 1.0f);
    EXPECT_EQ(std::adjacent_find(xs.begin(), xs.end()), xs.end()) << "no two born at one spot";

    ps.transform().SetPosition(Vector3(50.0f, 0.0f, 0.0f));
    rt.Step();
    // Comparing entry 0 with the smallest x relies on the step's first birth lying nearest the old
    // position and being stored first.
    EXPECT_EQ(Read(ps)[0].position.x, xs.front()) << "world-space particles stay put";
}

TEST_F(ParticleSystemTest, StopKeepsParticlesClearRemovesThemAndPauseFreezesThem) {
    ParticleSystem& ps = MakeSystem();
    ps.emission().rateOverTime = 60.0f;
    ps.main().startSpeed = 1.0f;
    ps.Play();
    rt.Steps(30);
    const int emitted = ps.particleCount();
    // 30 steps at 60 a second make 30, with one fewer allowed for rounding. Stopping here on
    // failure also protects the reads of entry 0 below.
    ASSERT_GE(emitted, 29);

    ps.Stop();
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying()) << "until its particles are gone";
    const Particle first = Read(ps)[0];
    rt.Steps(30);
    EXPECT_EQ(ps.particleCount(), emitted);
    // Particles leave along z at speed 1, so half a second carries them 0.5, the same amount their
    // remaining lifetime drops.
    EXPECT_NEAR(Read(ps)[0].position.z - first.position.z, 0.5f, 1e-3f);
    EXPECT_NEAR(Read(ps)[0].remainingLifetime, first.remainingLifetime - 0.5f, 1e-3f);

    // Once emission has been stopped, removing the last particles ends playback as well. Further
    // down the system is still emitting, so the same call leaves it playing.
    ps.Clear();
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_TRUE(ps.isStopped());

    ps.Play();
    rt.Steps(10);
    ps.Clear();
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_TRUE(ps.isEmitting()) << "clearing does not stop a playing system";
    rt.Steps(10);
    EXPECT_GT(ps.particleCount(), 0);

    ps.Pause();
    EXPECT_TRUE(ps.isPaused());
    EXPECT_FALSE(ps.isPlaying());
    const std::vector<Particle> frozen = Read(ps);
    const float time = ps.time();
    rt.Steps(10);
    ASSERT_EQ(ps.particleCount(), static_cast<int>(frozen.size()));
    EXPECT_EQ(Read(ps)[0].position, frozen[0].position);
    EXPECT_EQ(ps.time(), time);
    // Play after Pause resumes: the clock goes on from the held value and new particles join the
    // kept ones.
    ps.Play();
    rt.Steps(10);
    EXPECT_GT(ps.particleCount(), static_cast<int>(frozen.size()));
    EXPECT_GT(ps.time(), time);

    ps.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_TRUE(ps.isStopped());
}

TEST_F(ParticleSystemTest, ScaledTimeAndSimulationSpeedDriveTheClock) {
    struct Case {
        float timeScale;
        float simulationSpeed;
        float remaining;
    };
    // Remaining lifetime is 10 - 0.5 x time scale x simulation speed: 0.5 x 0.5 leaves 9.75, a
    // speed of 2 leaves 9, and a time scale of 0 stops ageing. StepSeconds therefore has to count
    // unscaled time.
    for (const Case c : {Case{1.0f, 1.0f, 9.5f}, Case{0.5f, 1.0f, 9.75f}, Case{1.0f, 2.0f, 9.0f},
                         Case{0.0f, 1.0f, 10.0f}}) {
        ParticleSystem& ps = MakeSystem();
        ps.main().startLifetime = 10.0f;
        ps.main().simulationSpeed = c.simulationSpeed;
        ps.Emit(1);
        Time::SetTimeScale(c.timeScale);
        rt.StepSeconds(0.5);
        // The time scale is set through a static call and belongs to no system, so it is put back
        // before the next case.
        Time::SetTimeScale(1.0f);
        EXPECT_NEAR(Read(ps)[0].remainingLifetime, c.remaining, 1e-4f)
            << c.timeScale << " x " << c.simulationSpeed;
        Object::DestroyImmediate(ps.gameObject());
    }
}

TEST_F(ParticleSystemTest, AFixedSeedReplaysTheSameParticles) {
    // The explicit return type matters: without it the lambda would deduce a value instead of a
    // reference to the system. The seed passed in replaces the one set by the fixture.
    auto configure = [this](std::uint32_t seed) -> ParticleSystem& {
        ParticleSystem& ps = MakeSystem();
        ps.SetRandomSeed(seed);
        ps.main().startSpeed = MinMaxCurve(1.0f, 5.0f);
        ps.main().startLifetime = MinMaxCurve(1.0f, 3.0f);
        ps.main().startColor = MinMaxGradient(Color::red, Color::blue);
        ps.shape().enabled = true;
        ps.shape().shapeType = ParticleSystemShapeType::Sphere;
        ps.emission().bursts = {Burst(0.0f, 20)};
        return ps;
    };
    // Sizes are compared first, so b can be indexed over a's range. Lifetimes must match exactly,
    // with no tolerance.
    auto same = [](const std::vector<Particle>& a, const std::vector<Particle>& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!a[i].position.Equals(b[i].position) || !a[i].velocity.Equals(b[i].velocity) ||
                a[i].startLifetime != b[i].startLifetime ||
                !a[i].startColor.Equals(b[i].startColor))
                return false;
        }
        return true;
    };
    ParticleSystem& a = configure(99);
    ParticleSystem& b = configure(99);
    ParticleSystem& other = configure(100);
    a.Play();
    b.Play();
    other.Play();
    rt.Step();
    const std::vector<Particle> first = Read(a);
    ASSERT_EQ(first.size(), 20u);
    // Shows that the values really vary; with constant ones the equality below would prove
    // nothing.
    EXPECT_NE(first[0].startLifetime, first[1].startLifetime);
    EXPECT_TRUE(same(first, Read(b)));
    EXPECT_FALSE(same(first, Read(other)));

    // Stopping with a clear and playing again starts from the seed anew, so the 20 burst particles
    // come back the same although the system has drawn numbers before.
    a.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    a.Play();
    rt.Step();
    EXPECT_TRUE(same(first, Read(a))) << "a new start replays the stream";
}

TEST_F(ParticleSystemTest, PlaybackReachesChildSystemsAndFollowsTheObjectsActivation) {
    ParticleSystem& parent = MakeSystem("parent");
    ParticleSystem& child = MakeSystem("child", &parent.transform());
    ParticleSystem& hidden = MakeSystem("hidden", &parent.transform());
    hidden.gameObject().SetActive(false);

    // The argument says whether children are included, and by default they are. The second Play
    // must reach the child even though the parent is already playing.
    parent.Play(false);
    EXPECT_TRUE(parent.isPlaying());
    EXPECT_FALSE(child.isPlaying());
    parent.Play();
    EXPECT_TRUE(child.isPlaying());
    EXPECT_FALSE(hidden.isPlaying()) << "an inactive system is left alone";
    parent.Pause();
    EXPECT_TRUE(child.isPaused());
    parent.Stop();
    EXPECT_TRUE(child.isStopped());

    // The fixture turns this off, and the restart on reactivation depends on it. Deactivating
    // drops the 5 particles and stops the system, so none is carried into the new start.
    child.main().playOnAwake = true;
    child.Emit(5);
    child.gameObject().SetActive(false);
    EXPECT_EQ(child.particleCount(), 0);
    EXPECT_TRUE(child.isStopped());
    child.gameObject().SetActive(true);
    EXPECT_TRUE(child.isPlaying()) << "plays on awake again";
}

TEST_F(ParticleSystemTest, StartValuesFollowTheirModesAndTheLifetimeModulesScaleThem) {
    ParticleSystem& ps = MakeSystem();
    ps.main().startColor = BlackToWhite();
    ps.main().startSize = MinMaxCurve(1.0f, 3.0f);
    ps.main().startLifetime = 10.0f;
    // Play runs the system's clock, which selects the start colour: 5 s into the 10 s cycle is the
    // gradient's middle. The rate is 0, so all particles come from Emit.
    ps.Play();
    ps.Emit(1);
    rt.StepSeconds(5.0);
    ps.Emit(100);
    const std::vector<Particle> p = Read(ps);
    ASSERT_EQ(p.size(), 101u);
    EXPECT_EQ(p[0].startColor, Color::black) << "drawn at the start of the cycle";
    EXPECT_NEAR(p[1].startColor.r, 0.5f, 1e-3f) << "drawn half-way through the cycle";
    const auto [smallest, largest] = std::minmax_element(
        p.begin() + 1, p.end(), [](auto& x, auto& y) { return x.startSize < y.startSize; });
    EXPECT_GE(smallest->startSize, 1.0f);
    EXPECT_LT(smallest->startSize, 1.2f);
    EXPECT_LE(largest->startSize, 3.0f);
    EXPECT_GT(largest->startSize, 2.8f);

    ps.sizeOverLifetime().enabled = true;
    // The curve falls from 1 to 0 over the life and is doubled, so at half-life the factor is 2 x
    // 0.5 = 1.
    ps.sizeOverLifetime().size = MinMaxCurve(2.0f, AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f));
    ps.colorOverLifetime().enabled = true;
    ps.colorOverLifetime().color = BlackToWhite();
    Particle half = p[1];
    half.startColor = Color::red;
    half.remainingLifetime = 5.0f;
    EXPECT_FLOAT_EQ(half.GetCurrentSize(ps), half.startSize);
    EXPECT_EQ(half.GetCurrentColor(ps), Color(0.5f, 0.0f, 0.0f, 1.0f));
    ps.sizeOverLifetime().enabled = false;
    EXPECT_FLOAT_EQ(half.GetCurrentSize(ps), half.startSize);
    // At half-life the factor of 1 looks the same as a disabled module. With 2.5 of 10 s left the
    // age is 0.75, the curve gives 0.25 and the doubled factor is 0.5.
    half.remainingLifetime = 2.5f;
    ps.sizeOverLifetime().enabled = true;
    EXPECT_FLOAT_EQ(half.GetCurrentSize(ps), half.startSize * 0.5f);
}

TEST(MinMaxCurve, EvaluatesEachMode) {
    const AnimationCurve up = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    const AnimationCurve flat = AnimationCurve::Constant(0.0f, 1.0f, 3.0f);
    struct Case {
        std::string name;
        MinMaxCurve curve;
        float time, lerp, expected;
    };
    // Time selects the point on a curve, lerp the place between the lower and upper value. Between
    // 2 and 6, a lerp of 0.25 gives 3. For two curves at time 0.5 the values are 0.5 and 3, their
    // middle is 1.75, and the multiplier 2 makes it 3.5.
    const std::vector<Case> cases = {
        {"constant", MinMaxCurve(4.0f), 0.3f, 0.0f, 4.0f},
        {"two constants, min", MinMaxCurve(2.0f, 6.0f), 0.3f, 0.0f, 2.0f},
        {"two constants, between", MinMaxCurve(2.0f, 6.0f), 0.3f, 0.25f, 3.0f},
        {"curve times multiplier", MinMaxCurve(2.0f, up), 0.25f, 0.0f, 0.5f},
        {"two curves", MinMaxCurve(2.0f, up, flat), 0.5f, 0.5f, 3.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.curve.Evaluate(c.time, c.lerp), c.expected, 1e-5f) << c.name;

    const MinMaxGradient colours(Color::black, Color::white);
    EXPECT_EQ(colours.Evaluate(0.9f, 0.25f), Color(0.25f, 0.25f, 0.25f, 1.0f));
    MinMaxGradient random(BlackToWhite());
    // In this mode lerp is the position in the gradient, so 0.75 gives that grey although the time
    // is 0.
    random.mode = ParticleSystemGradientMode::RandomColor;
    EXPECT_EQ(random.Evaluate(0.0f, 0.75f), Color(0.75f, 0.75f, 0.75f, 1.0f));
}

}  // namespace

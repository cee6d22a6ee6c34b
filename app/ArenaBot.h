#pragma once
// The built-in player: it plays whole runs the way a person holding the phone would, through the
// same input path. Swipes are mouse drags that the warrior's swipe detector reads; taps are mouse
// presses that the game's pointer input module turns into button clicks. It never calls the
// game's operations: it reads what the screen shows (the warrior, the enemies and their
// telegraphs — a swarm's glowing strike zone, a heavy's slam ring, a shooter's aim line —, shots
// in flight, the stamina bar, the screens and their cards) and decides.
//
// In a fight it dodges out of whatever is about to strike, dashes at an enemy in reach when the
// stamina allows, and otherwise stands still so that the warrior swings on its own. On the screens
// it takes the power-up it likes best, buys the affordable upgrade with the best value per coin,
// and goes on to the next run. On a first run it follows the tutorial's hint.
//
// The same seed and scene give the same decisions frame for frame: its own random draws come from
// a generator seeded once and never from the game's, so watching does not change the game.
//
// A gesture is a short sequence of frames stepped in Update, not a routine: a routine's state is
// a heap object, and a fight frame allocates nothing.

#include <array>
#include <cstdint>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Button;
class Collider;
}  // namespace engine

class BaseEnemy;
class PlayerController;

namespace arena {

class ArenaBot : public engine::Behaviour {
public:
    static constexpr int kMinSkill = 0;
    static constexpr int kMaxSkill = 2;

    // 0 reacts late and misses shots, 1 plays like a casual player, 2 like a practised one.
    int skill = 1;
    std::uint32_t seed = 0;

    // How a skill level plays.
    struct Profile {
        // Frames between a threat showing and the swipe that answers it.
        int reactionFrames;
        // Chance to notice a given threat at all.
        float noticeChance;
        bool watchesShots;
        // Stamina kept back for a dodge before dashing.
        float staminaReserve;
        // Steps towards enemies out of reach instead of waiting for them.
        bool closesIn;
        // Frames between two decisions on a screen.
        int screenFrames;
        // Least stamina (a share of the bar) spent on dodging a light blow (the swarm's).
        float lightDodgeFloor;
        // Goes for the shooters first, while the stamina is there to reach them.
        bool huntsShooters;
    };

    // What it has done (not what the game made of it: the run's tally observes that).
    int swipesMade = 0;
    int tapsMade = 0;

    void Awake() override;
    void Update() override;

private:
    struct Gesture {
        enum class Kind { None, Tap, Swipe } kind = Kind::None;
        int step = 0;
        engine::Vector2 from;
        engine::Vector2 to;
    };

    // One thing the bot can see that may strike the warrior: a disc on the floor (a strike zone,
    // a slam ring) or a line (an aim line, a shot's path).
    struct Threat {
        engine::Vector3 at;
        engine::Vector3 dir;  // zero for a disc
        float radius;
        float length;
        // Seconds until it lands, as far as the eye can tell.
        float eta;
        // It follows the warrior (an aim line): wherever the warrior goes it points there, so
        // it says nothing about a place to go to.
        bool follows;
        // A swarm's strike: a light blow, worth a dodge only while stamina is plentiful.
        bool light;
    };

    static constexpr int kMaxSeen = 256;
    static constexpr int kMaxThreats = 128;

    const Profile& profile() const;
    float NextRandom();

    void StepGesture();
    void Tap(const engine::Button& button);
    void SwipeAlong(const engine::Vector3& worldDir);

    // The screens first: true when one is up (and the fight waits).
    bool PlayScreens();
    bool PlayEndScreen();
    bool PlayShop();
    bool PlayPowerUps();
    void PlayTutorial(PlayerController& warrior);
    void PlayFight(PlayerController& warrior);

    void Look(const engine::Vector3& from);
    // The threats at `point` that land within `within` seconds (any, for 0); the ones that follow
    // the warrior count only where it stands.
    float DangerAt(const engine::Vector3& point, float within, bool here = false,
                   bool heavyOnly = false) const;
    bool EnemyInCone(const engine::Vector3& from, const engine::Vector3& dir, float reach) const;
    // The free distance along `dir` before level geometry, up to `reach`.
    float RoomAlong(const engine::Vector3& from, const engine::Vector3& dir, float reach) const;
    // Out of what threatens the warrior; `away` also prefers the place farthest from the enemies.
    bool TryDodge(const engine::Vector3& from, bool away = false);
    bool TryDash(PlayerController& warrior, const engine::Vector3& from);
    bool TryCloseIn(PlayerController& warrior, const engine::Vector3& from);

    Gesture gesture_;
    int waitFrames_ = 0;
    // Frames the warrior has stood in danger; the answer comes after the profile's reaction.
    int dangerFrames_ = 0;
    bool noticed_ = false;
    // The stamina bar's share this frame.
    float staminaNow_ = 0;
    // The nearest shooter this frame, if any: dodges lean towards it.
    std::optional<engine::Vector3> shooterAt_;
    std::uint64_t rng_ = 0;
    bool seeded_ = false;
    // Until the warrior changes (a new run), what the screens were showing when last seen.
    engine::Ref<PlayerController> warrior_;
    int screenWait_ = 0;

    std::array<engine::Collider*, kMaxSeen> colliders_{};
    std::array<BaseEnemy*, kMaxSeen> enemies_{};
    int enemyCount_ = 0;
    std::array<Threat, kMaxThreats> threats_{};
    int threatCount_ = 0;
};

}  // namespace arena

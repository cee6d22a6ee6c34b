#pragma once
// The real game scene, booted headless the way the app boots it (the framework in the first
// scene, then straight on to the game scene). Unless a test asks for the waves, the spawner is
// taken out before it starts, so that a test places its own enemies. Input goes in through the
// input source, as the platform's would.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/core/CoreAsset.h"
#include "content/game/Sentinel.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputSource.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "src/core/Settings.h"
#include "src/enemies/EnemySpawner.h"
#include "src/enemies/SentinelEnemy.h"
#include "src/game/GameController.h"
#include "src/persistence/AESEncryption.h"
#include "src/player/PlayerController.h"
#include "src/tutorial/Tutorial.h"
#include "tests/support/LocalClock.h"
#include "tests/support/TestSupport.h"

namespace fighttest {

using engine::Vector2;
using engine::Vector3;

class FightScene {
public:
    quill::test::TempDir dir;
    quill::test::LocalClock clock;
    std::optional<engine::Runtime> rt;

    // Written before the scene starts, as an earlier run would have left them.
    std::vector<std::pair<const char*, int>> prefs;
    // A first run teaches the controls before anything else can happen: unless a test is about
    // the tutorial, the scene starts as on a later run, with the tutorial done.
    bool firstRun = false;
    // Run on the new runtime before the scenes load (a test that draws adds its backend here).
    std::function<void(engine::Runtime&)> beforeScenes;
    // Keeps the spawner and its waves; `configureSpawner` may change it before it starts.
    bool waves = false;
    std::function<void(EnemySpawner&)> configureSpawner;
    std::optional<std::string> savedZone;

    void Boot() {
        // Outside the zones that ask for consent first, so that no consent screen covers the
        // arena of a test that draws it.
        if (const char* tz = std::getenv("TZ")) savedZone = tz;
        setenv("TZ", "Asia/Tokyo", 1);
        tzset();
        engine::Application::ResetForTests();
        engine::Application::SetPersistentDataPath(dir.str());
        engine::Screen::SetResolution(720, 1280);
        const std::string settings = (dir / "settings.json").string();
        const std::string mask = "Fight";
        std::ofstream(settings) << R"({"storage": {"key1": ")"
                                << Quillmere::AESEncryption::GenerateKeyMaterial(mask)
                                << R"(", "key2": ")" << mask << R"("}})";
        if (!firstRun) engine::PlayerPrefs::SetInt(Tutorial::SAVE_TutorialDone, 1);
        for (const auto& [key, value] : prefs)
            engine::PlayerPrefs::SetInt(key, value);
        rt.emplace();
        if (beforeScenes) beforeScenes(*rt);
        content::ConfigureCore(Quillmere::Settings::Load(settings));
        content::RegisterAll(*rt);
        ASSERT_TRUE(engine::SceneManager::LoadScene(content::kFirstScene));
        ASSERT_TRUE(engine::SceneManager::LoadScene(content::kGameScene));
        ASSERT_NE(EnemySpawner::i, nullptr);
        if (!waves) {
            engine::Object::DestroyImmediate(EnemySpawner::i->gameObject());
        } else if (configureSpawner) {
            configureSpawner(*EnemySpawner::i);
        }
        rt->Step();
        ASSERT_NE(PlayerController::i, nullptr);
        ASSERT_NE(Quillmere::BaseGameController::gameController, nullptr);
        ASSERT_TRUE(Quillmere::BaseGameController::gameController->IsStarted());
    }

    void Shutdown() {
        if (!rt) return;
        engine::Application::NotifyQuitting();
        engine::PlayerPrefs::Close();
        rt.reset();
        if (savedZone) {
            setenv("TZ", savedZone->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

    PlayerController& Warrior() const { return *PlayerController::i; }
    Quillmere::GameController& Controller() const {
        return *Quillmere::BaseGameController::gameController;
    }

    // Puts the warrior at `at` (on the ground) facing `facing`, and lets the physics see it.
    void PlaceWarrior(Vector3 at, Vector3 facing = Vector3::forward) {
        PlayerController& w = Warrior();
        w.body->SetPosition(at);
        w.body->SetRotation(engine::Quaternion::LookRotation(facing));
        rt->Steps(2);
    }

    // A demo enemy at `at`, past its spawn phase when this returns. It does not strike unless
    // asked to, so that a test sees only what it is about.
    SentinelEnemy& PlaceEnemy(Vector3 at, bool pushable = true, float maxHealth = 10,
                              bool strikes = false) {
        engine::GameObject* go = engine::Object::Instantiate(
            engine::Prefab(content::kSentinelPrefab), at, engine::Quaternion::identity);
        EXPECT_NE(go, nullptr);
        auto* enemy = go->GetComponent<SentinelEnemy>();
        enemy->knockBackEnabled = pushable;
        enemy->maxHealth = maxHealth;
        enemy->spawnTime = 0.05f;
        if (!strikes) enemy->attackReach = -1;
        rt->Steps(8);
        EXPECT_TRUE(enemy->IsTargetable());
        return *enemy;
    }

    // The standing demo enemies where the first fight put them: two a dash away up the arena,
    // two to the sides and one behind the warrior in the middle.
    std::vector<SentinelEnemy*> PlaceDemoEnemies() {
        std::vector<SentinelEnemy*> placed;
        for (const Vector3& post :
             {Vector3(-1.6f, 0, 5.2f), Vector3(1.6f, 0, 5.2f), Vector3(-5.0f, 0, 0.5f),
              Vector3(5.0f, 0, 0.5f), Vector3(0, 0, -5.5f)}) {
            const Vector3 towards(-post.x, 0, -post.z);
            engine::GameObject* go =
                engine::Object::Instantiate(engine::Prefab(content::kSentinelPrefab), post,
                                            engine::Quaternion::LookRotation(towards));
            if (go) placed.push_back(go->GetComponent<SentinelEnemy>());
        }
        return placed;
    }

    // A quick mouse drag across the middle of the screen, `delta` pixels long (y up).
    void Swipe(Vector2 delta) {
        const Vector2 from{360, 640};
        engine::InputSource::MoveMouse(from);
        engine::InputSource::PressMouseButton(0);
        rt->Step();
        engine::InputSource::MoveMouse(from + delta);
        engine::InputSource::ReleaseMouseButton(0);
        rt->Step();
    }

    // The warrior stays too tired to swing, so that only what a test does strikes.
    void NoSwings() { Warrior().autoAttack.staminaCost = Warrior().maxStamina * 2; }

    double Now() const { return rt->time().time; }

    // Frames until `done` holds, up to `seconds` of simulated time.
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        return rt->StepUntil(done, static_cast<int>(seconds * 60) + 1);
    }
};

}  // namespace fighttest

/*
 * Connects the panel's controls to actions on the warrior, the preferences and the scene, and
 * keeps the display in step with them. Awake attaches the listeners; Update handles the key and
 * starts HoldToOpen for touch. Opening ends in Refresh, which copies the present state into the
 * controls while refreshing_ makes the toggles' listeners ignore changes. followed_ and
 * goldListener_ describe the one gold subscription, which FollowGold alone changes. Actions on the
 * warrior look up PlayerController::i afresh and skip that part when there is none.
 */
#include "src/debug/DebugPanel.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "src/debug/BuildInfo.h"
#include "src/debug/FrameRateDisplay.h"
#include "src/game/GameController.h"
#include "src/player/PlayerController.h"
#include "src/ui/PlayerSettings.h"
#include "src/ui/kit/SmartButton.h"
#include "src/ui/kit/SmartToggle.h"

// Every control is optional: one the scene leaves out simply gets no listener. The listeners hold
// a Ref to the panel and test it before use, in case a control outlives the panel.
void DebugPanel::Awake() {
    const engine::Ref<DebugPanel> self(this);
    const auto onClick = [self](engine::Ref<Quillmere::SmartButton>& button,
                                void (*act)(DebugPanel&)) {
        if (!button) return;
        button->onClick += [self, act] {
            if (self) act(*self);
        };
    };
    for (int i = 0; i < kPowerUpCount; ++i) {
        if (!powerUpToggles[i]) continue;
        powerUpToggles[i]->onValueChanged += [self, i](bool on) {
            if (self && !self->refreshing_) self->SetPowerUp(i, on);
        };
    }
    onClick(goldZeroButton, [](DebugPanel& p) { p.SetGold(0); });
    for (auto& [button, amount] : goldAddButtons) {
        if (!button) continue;
        button->onClick += [self, amount = amount] {
            if (self) self->AddGold(amount);
        };
    }
    onClick(resetUpgradesButton, [](DebugPanel& p) { p.ResetUpgrades(); });
    onClick(restartButton, [](DebugPanel& p) { p.RestartRun(); });
    onClick(clearButton, [](DebugPanel& p) { p.AskToClearPreferences(); });
    onClick(confirmClearButton, [](DebugPanel& p) { p.ClearPreferences(); });
    onClick(cancelClearButton, [](DebugPanel& p) { p.CancelClearPreferences(); });
    onClick(closeButton, [](DebugPanel& p) { p.Close(); });
    if (frameRateToggle)
        frameRateToggle->onValueChanged += [self](bool on) {
            if (self && !self->refreshing_) self->ShowFrameRate(on);
        };
}

void DebugPanel::Start() {
    if (frameRateDisplay)
        frameRateDisplay->gameObject().SetActive(
            engine::PlayerPrefs::GetInt(SAVE_ShowFrameRate, 0) == 1);
}

void DebugPanel::Update() {
    if (engine::Input::GetKeyDown(toggleKey)) {
        if (IsOpen()) {
            Close();
        } else {
            Open();
        }
    }
    if (!gesture_.isRunning() && engine::Input::touchCount() >= gestureFingers)
        gesture_ = StartCoroutine(HoldToOpen());
}

// The player may outlive the panel, so its listener is taken off here.
void DebugPanel::OnDestroy() {
    FollowGold(nullptr);
}

engine::Routine DebugPanel::HoldToOpen() {
    const float until = engine::Time::unscaledTime() + gestureSeconds;
    while (engine::Input::touchCount() >= gestureFingers) {
        // The unscaled clock lets the hold count while the game's time is stopped. With the
        // default one second begun at 12.0, the first frame from about 12.9999 on opens the panel;
        // the margin keeps float rounding from costing another frame. Dropping below
        // gestureFingers earlier ends the loop without opening.
        if (engine::Time::unscaledTime() >= until - 1e-4f) {
            Open();
            break;
        }
        co_await engine::NextFrame();
    }
    // Every finger lifts before the gesture can begin again, so that a hold opens only once.
    while (engine::Input::touchCount() > 0)
        co_await engine::NextFrame();
}

void DebugPanel::Open() {
    if (panel) panel->SetActive(true);
    if (clearConfirmation) clearConfirmation->SetActive(false);
    if (buildText) {
        const Quillmere::BuildInfo info = Quillmere::BuildInfo::Current();
        buildText->SetText("arena " + info.version + "\n" + info.DetailsText());
    }
    Refresh();
}

void DebugPanel::Close() {
    if (clearConfirmation) clearConfirmation->SetActive(false);
    if (panel) panel->SetActive(false);
    FollowGold(nullptr);
}

bool DebugPanel::IsOpen() const {
    return panel && panel->activeInHierarchy();
}

// Shows the warrior's records as they are; the controls' own events stay quiet meanwhile.
void DebugPanel::Refresh() {
    PlayerController* player = PlayerController::i;
    refreshing_ = true;
    if (player) {
        // PowerUps() must hold at least kPowerUpCount records, in the order of the toggles.
        // Without a warrior the toggles keep their last state, while the gold shows 0.
        const auto powerUps = player->PowerUps();
        for (int i = 0; i < kPowerUpCount; ++i) {
            if (powerUpToggles[i]) powerUpToggles[i]->SetIsOnWithoutNotify(powerUps[i]->enabled);
            if (powerUpLabels[i] && !powerUps[i]->name.empty())
                powerUpLabels[i]->SetText(powerUps[i]->name);
        }
    }
    if (frameRateToggle && frameRateDisplay)
        frameRateToggle->SetIsOnWithoutNotify(frameRateDisplay->gameObject().activeSelf());
    refreshing_ = false;
    // Refresh can also run while the panel is closed, since SetPowerUp and ClearPreferences are
    // public; no subscription is kept then.
    FollowGold(IsOpen() ? player : nullptr);
    ShowGold(player ? player->Gold() : 0);
}

// The gold label follows the account while the panel is open: coins keep coming under it.
void DebugPanel::FollowGold(PlayerController* player) {
    // The same player keeps its present listener. Adding a second would overwrite goldListener_,
    // and the first could no longer be removed.
    if (followed_.get() == player) return;
    if (PlayerController* old = followed_.get()) old->onGoldChanged.RemoveListener(goldListener_);
    followed_ = player;
    goldListener_ = 0;
    if (!player) return;
    const engine::Ref<DebugPanel> self(this);
    goldListener_ = player->onGoldChanged.AddListener([self](int gold) {
        if (self) self->ShowGold(gold);
    });
}

void DebugPanel::ShowGold(int gold) {
    if (!goldText) return;
    char digits[12];
    // The longest int, -2147483648, takes 11 characters, so 12 are enough. to_chars writes no
    // terminating zero, hence the append up to end.
    const auto end = std::to_chars(digits, digits + sizeof digits, gold).ptr;
    goldText->SetText(std::string("Gold: ").append(digits, end));
}

void DebugPanel::SetPowerUp(int index, bool on) {
    PlayerController* player = PlayerController::i;
    if (!player || index < 0 || index >= kPowerUpCount) return;
    PowerUp* powerUp = player->PowerUps()[static_cast<std::size_t>(index)];
    if (powerUp->enabled != on) {
        if (on) {
            powerUp->Enable();
        } else {
            powerUp->Disable();
        }
    }
    // Reads the records back, so the toggles show what Enable or Disable really left, and a
    // request that changed nothing is shown correctly too.
    Refresh();
}

void DebugPanel::ResetUpgrades() {
    PlayerController* player = PlayerController::i;
    if (!player) return;
    for (Levelable* upgrade : player->Upgradable()) {
        upgrade->level = 0;
        upgrade->enabled = false;
    }
    // Setting the health to its own value passes it through the setter again, now under the
    // lowered maximum. It therefore follows the loop, and the save comes last to store the reset
    // levels.
    player->SetHealth(player->Health());
    player->SaveData();
}

void DebugPanel::SetGold(int amount) {
    PlayerController* player = PlayerController::i;
    if (!player) return;
    player->SetGold(std::max(0, amount));
    player->SaveData();
}

void DebugPanel::AddGold(int amount) {
    PlayerController* player = PlayerController::i;
    if (!player) return;
    // The sum is made in 64 bits: 2147483600 + 100 gives 2147483700, which the clamp brings down
    // to 2147483647, where int arithmetic would overflow. A negative amount takes the gold no
    // lower than 0.
    const long long sum = static_cast<long long>(player->Gold()) + amount;
    SetGold(static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max())));
}

void DebugPanel::AskToClearPreferences() {
    if (clearConfirmation) clearConfirmation->SetActive(true);
}

void DebugPanel::CancelClearPreferences() {
    if (clearConfirmation) clearConfirmation->SetActive(false);
}

void DebugPanel::ClearPreferences() {
    if (clearConfirmation) clearConfirmation->SetActive(false);
    for (const char* key : GAME_PREFERENCES)
        engine::PlayerPrefs::DeleteKey(key);
    PlayerSettings::Delete();
    engine::PlayerPrefs::DeleteKey(SAVE_ShowFrameRate);
    engine::PlayerPrefs::Save();
    // What the warrior and the settings hold in memory goes too: the warrior would otherwise
    // write its levels and gold back when the app pauses or quits.
    if (PlayerController* player = PlayerController::i) {
        // Must follow the deletions: it reloads the progress from the stored entries, and before
        // them it would pick up the old levels and gold again.
        player->InitializeUpgradablePowerUps();
        player->SetHealth(player->Health());
    }
    PlayerSettings{}.Apply();
    if (frameRateDisplay) frameRateDisplay->gameObject().SetActive(false);
    Refresh();
}

void DebugPanel::RestartRun() {
    // Saved before the load, so that the next run starts from the present progress.
    if (PlayerController* player = PlayerController::i) player->SaveData();
    // The physics switch outlives the scene: a run restarted from a paused game starts running.
    if (Quillmere::GameController* gc = Quillmere::BaseGameController::gameController)
        gc->UnpauseGame();
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name());
}

void DebugPanel::ShowFrameRate(bool shown) {
    if (frameRateDisplay) frameRateDisplay->gameObject().SetActive(shown);
    engine::PlayerPrefs::SetInt(SAVE_ShowFrameRate, shown ? 1 : 0);
    engine::PlayerPrefs::Save();
}

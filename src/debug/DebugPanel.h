#pragma once
// The testers' options panel: switch each power-up on or off, reset the upgrade levels, set the
// gold, clear the game's saved preferences (after a confirmation), restart the run, show the
// frame rate, and read the build's details. It opens with F1 in the window or a four-finger tap
// held for a second on a phone; a build whose settings turn the panel off has none at all.
//
// Every action goes through the warrior's own operations, the way the game's screens use them:
// the records' Enable and Disable, the gold setter, InitializeUpgradablePowerUps, SaveData. An
// action on the progress (gold, levels) saves it at once, as a purchase does, so what a tester
// sets is what the next run starts with. The run goes on under the panel; it does not pause.
//
// In this file: the panel's parts (set by the scene), opening and closing, the actions.

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/input/KeyCode.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Quillmere {
class SmartButton;
class SmartToggle;
}  // namespace Quillmere

class FrameRateDisplay;
class PlayerController;

class DebugPanel : public engine::Behaviour {
public:
    static constexpr int kPowerUpCount = 5;
    // The preference entry of the frame-rate display's switch.
    static constexpr const char* SAVE_ShowFrameRate = "DebugShowFrameRate";
    // The game's own entries in the engine's preferences, which clearing removes (with the
    // player's settings and the display's switch). The framework's encrypted save is not among
    // them: Core keeps it in memory and writes it back at its next save.
    static constexpr std::array<const char*, 6> GAME_PREFERENCES = {
        "Gold", "MaxHealth", "Damage", "GoldDrop", "PowerUpFrequency", "TutorialDone"};

    engine::KeyCode toggleKey = engine::KeyCode::F1;
    int gestureFingers = 4;
    float gestureSeconds = 1.0f;

    engine::Ref<engine::GameObject> panel;
    // In the order of the warrior's PowerUps(); the labels show the records' names.
    std::array<engine::Ref<Quillmere::SmartToggle>, kPowerUpCount> powerUpToggles;
    std::array<engine::Ref<engine::Text>, kPowerUpCount> powerUpLabels;
    engine::Ref<engine::Text> goldText;
    engine::Ref<Quillmere::SmartButton> goldZeroButton;
    // Each adds its amount to the gold.
    std::vector<std::pair<engine::Ref<Quillmere::SmartButton>, int>> goldAddButtons;
    engine::Ref<Quillmere::SmartButton> resetUpgradesButton;
    engine::Ref<Quillmere::SmartButton> restartButton;
    engine::Ref<Quillmere::SmartButton> clearButton;
    // Shown by clearButton: nothing is cleared until confirmClearButton is pressed.
    engine::Ref<engine::GameObject> clearConfirmation;
    engine::Ref<Quillmere::SmartButton> confirmClearButton;
    engine::Ref<Quillmere::SmartButton> cancelClearButton;
    engine::Ref<Quillmere::SmartToggle> frameRateToggle;
    engine::Ref<FrameRateDisplay> frameRateDisplay;
    engine::Ref<engine::Text> buildText;
    engine::Ref<Quillmere::SmartButton> closeButton;

    void Open();
    void Close();
    bool IsOpen() const;

    // --- The actions, as the panel's controls run them ---
    // Enable or Disable of the power-up at `index` of PowerUps(), when it is not so already.
    void SetPowerUp(int index, bool on);
    // Every upgrade back to level 0, saved; a lower maximum health takes the excess health.
    void ResetUpgrades();
    void SetGold(int amount);
    // Stops at the largest int rather than wrapping to a debt.
    void AddGold(int amount);
    void AskToClearPreferences();
    void CancelClearPreferences();
    // Removes the game's entries, then the warrior reloads its progress from what is left
    // (nothing: level 0, no gold) and the player's settings go back to their defaults.
    void ClearPreferences();
    // The warrior's progress saved, the game unpaused, the scene loaded again: a new run.
    void RestartRun();
    void ShowFrameRate(bool shown);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine HoldToOpen();
    void Refresh();
    void ShowGold(int gold);
    void FollowGold(PlayerController* player);

    engine::Coroutine gesture_;
    engine::Ref<PlayerController> followed_;
    std::uint64_t goldListener_ = 0;
    bool refreshing_ = false;
};

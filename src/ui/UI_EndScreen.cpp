/*
 * Ends a run by pausing the game and offering one button, Continue after a win or Restart after a
 * loss. OnInitialize binds both buttons once, and Open chooses which is shown. Continue unpauses
 * and loads the next scene; Restart hands over to the upgrade shop with the game still paused, or
 * reloads the active scene itself when there is no shop.
 */
#include "src/ui/UI_EndScreen.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "src/game/GameController.h"
#include "src/game/UIController.h"
#include "src/player/PlayerController.h"
#include "src/ui/UI_Upgrades.h"

void UI_EndScreen::OnInitialize() {
    // The controller initialises the tree once per scene load, but a second initialisation must
    // not make one click count twice.
    if (subscribed_) return;
    subscribed_ = true;
    // The listeners hold a Ref and test it, so a click after the screen is destroyed does nothing.
    const engine::Ref<UI_EndScreen> self(this);
    if (continueButton)
        continueButton->onClick.AddListener([self] {
            if (self) self->Continue();
        });
    if (restartButton)
        restartButton->onClick.AddListener([self] {
            if (self) self->Restart();
        });
}

void UI_EndScreen::Open(bool isWin) {
    gameObject().SetActive(true);
    if (!gameController) gameController = Quillmere::BaseGameController::gameController;
    if (gameController) gameController->PauseGame();
    if (winText) winText->SetActive(isWin);
    if (continueButton) continueButton->gameObject().SetActive(isWin);
    if (loseText) loseText->SetActive(!isWin);
    if (restartButton) restartButton->gameObject().SetActive(!isWin);
}

bool UI_EndScreen::IsOpen() const {
    // A screen under a switched-off parent counts as closed, even if its own object is on.
    return gameObject().activeInHierarchy();
}

void UI_EndScreen::Continue() {
    if (!gameController) gameController = Quillmere::BaseGameController::gameController;
    const int next = engine::SceneManager::GetActiveScene().buildIndex() + 1;
    // Build indices start at 0: with 3 scenes the last has index 2, next is 3, and the method
    // stops here before the game is unpaused.
    if (next >= engine::SceneManager::sceneCountInBuildSettings()) {
        engine::Debug::LogError("No scene follows scene " + std::to_string(next - 1) +
                                    " in build order; the end screen stays",
                                this);
        return;
    }
    if (gameController) gameController->UnpauseGame();
    engine::SceneManager::LoadScene(next);
}

void UI_EndScreen::Restart() {
    if (!gameController) gameController = Quillmere::BaseGameController::gameController;
    BlockInteractionGenericButton();
    UI_Upgrades* shop = gameController && gameController->uiController
                            ? gameController->uiController->upgrades.get()
                            : nullptr;
    if (shop) {
        shop->Open();
        gameObject().SetActive(false);
        return;
    }
    engine::Debug::LogWarning("The game has no upgrade shop; retry starts the next run at once",
                              this);
    gameObject().SetActive(false);
    // Saves while the current scene's player is still there, before the load replaces it.
    if (PlayerController* player = PlayerController::i) player->SaveData();
    if (gameController) gameController->UnpauseGame();
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name());
}

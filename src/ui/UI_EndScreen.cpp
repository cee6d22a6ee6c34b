#include "src/ui/UI_EndScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "src/game/GameController.h"
#include "src/player/PlayerController.h"

void UI_EndScreen::OnInitialize() {
    // The controller initialises the tree once per scene load, but a second initialisation must
    // not make one click count twice.
    if (subscribed_) return;
    subscribed_ = true;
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
    return gameObject().activeInHierarchy();
}

void UI_EndScreen::Continue() {
    if (gameController) gameController->UnpauseGame();
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex() + 1);
}

void UI_EndScreen::Restart() {
    gameObject().SetActive(false);
    if (PlayerController* player = PlayerController::i) player->SaveData();
    if (gameController) gameController->UnpauseGame();
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name());
}

/*
 * Assembles the game scene in one pass. The arena comes first because the world-space canvas and
 * the fight both take parts of it. The UI controller returned with the HUD is then handed to the
 * builders that fill it, and the game controller collects references to the finished pieces. The
 * warrior is built near the end and tied back to the HUD.
 */
#include "content/game/MainGameScene.h"

#include "content/debug/DebugTools.h"
#include "content/game/Arena.h"
#include "content/game/Fight.h"
#include "content/game/FightHud.h"
#include "content/game/Hud.h"
#include "content/game/Screens.h"
#include "content/game/TutorialHint.h"
#include "content/ui/SettingsScreen.h"
#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "src/analytics/AnalyticsPlaytime.h"
#include "src/game/EffectController.h"
#include "src/game/GameController.h"
#include "src/game/GameplayController.h"
#include "src/game/UIController.h"
#include "src/input/QuillputModule.h"
#include "src/player/PlayerController.h"
#include "src/ui/UI_WorldSpace.h"

namespace content {

void BuildMainGameScene() {
    const ArenaRefs arena = BuildArena();

    auto& gc =
        engine::GameObject::Create("GameController").AddComponent<Quillmere::GameController>();
    Quillmere::UIController& hud = BuildHud();
    BuildFightHud(hud);
    BuildScreens(hud);
    // Set after BuildScreens, which has by now stored the power-up, end and shop screens in this
    // controller.
    gc.uiController = &hud;
    UI_Settings& settings = BuildSettingsScreen();
    BuildPauseButton(hud, settings);
    // Must follow BuildScreens: hud.endScreen is dereferenced here and is assigned there.
    AddSettingsButton(*hud.endScreen, settings);
    BuildDebugTools();
    gc.gameplay =
        &engine::GameObject::Create("Gameplay").AddComponent<Quillmere::GameplayController>();
    gc.effects = &engine::GameObject::Create("Effects").AddComponent<Quillmere::EffectController>();

    // Health bars and damage numbers hang under this layer, in world units above the enemies.
    engine::GameObject& world = engine::GameObject::Create("WorldSpaceUI");
    world.SetLayer(engine::LayerMask::NameToLayer("UI"));
    // Zero size gives the layer no extent of its own, so it serves as a plain parent for what
    // hangs under it.
    world.AddComponent<engine::RectTransform>().SetSizeDelta({0, 0});
    auto& worldCanvas = world.AddComponent<engine::Canvas>();
    worldCanvas.SetRenderMode(engine::RenderMode::WorldSpace);
    // Needs the arena's camera, one reason BuildArena runs first.
    worldCanvas.SetWorldCamera(arena.camera.get());
    auto& worldSpace = world.AddComponent<UI_WorldSpace>();
    BuildWorldBars(worldSpace);
    gc.worldSpace = &worldSpace;

    engine::GameObject::Create("AnalyticsPlaytime").AddComponent<Quillmere::AnalyticsPlaytime>();

    engine::GameObject& events = engine::GameObject::Create("EventSystem");
    events.AddComponent<engine::EventSystem>();
    gc.quillputModule = &events.AddComponent<Quillmere::QuillputModule>();

    // The fight is built even if it yields no warrior; only the HUD hookup is skipped then, since
    // ConnectHud takes a reference.
    if (PlayerController* warrior = BuildFight(arena).warrior.get()) ConnectHud(hud, *warrior);
    // On a first run it teaches the controls before the spawner sends a wave; later runs skip it.
    BuildTutorial();
}

}  // namespace content

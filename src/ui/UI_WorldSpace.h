#pragma once
// The world-space UI layer: it turns with the camera, so that everything under it (the enemies'
// health bars, damage numbers) faces the player.

#include "engine/core/Ref.h"
#include "src/game/UIBehaviour.h"

namespace engine {
class Camera;
}

class UI_DamageNumbers;
class UI_HealthBars;

class UI_WorldSpace : public Quillmere::UIBehaviour {
public:
    engine::Ref<UI_DamageNumbers> damageNumbers;
    engine::Ref<UI_HealthBars> healthBars;

    void OnInitialize() override;
    // Every frame of a running game: faces the camera again, then moves the bars.
    void HandleUpdate() override;

private:
    void FaceCamera();

    engine::Ref<engine::Camera> cam;
};

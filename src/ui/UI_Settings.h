#pragma once
// The player's settings screen: sound on or off and its volume, camera shake, vibration, damage
// numbers and the frame-rate cap. Every change is saved to the preferences and applied at once;
// the screen shows what is stored each time it opens.
//
// The component sits on an object that stays active (the screen itself is `screen`, shown while
// open), so that it also applies the stored settings when the game scene starts: in its Start
// and again once the game controller has initialised the run, since the controller sets its own
// frame rate as it starts.
//
// It is reached from the pause button (closing it resumes the game) and from the end screen;
// whoever opened it learns of the close through onClosed.

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "src/ui/PlayerSettings.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Quillmere {
class GameController;
class SmartButton;
class SmartToggle;
}  // namespace Quillmere

class UI_Settings : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> screen;
    engine::Ref<Quillmere::SmartToggle> soundToggle;
    engine::Ref<Quillmere::SmartButton> volumeDownButton;
    engine::Ref<Quillmere::SmartButton> volumeUpButton;
    // Filled by the volume, in volumeColor while sound is on and mutedColor while it is off.
    engine::Ref<engine::Image> volumeFill;
    engine::Color volumeColor = engine::Color::white;
    engine::Color mutedColor = engine::Color(0.5f, 0.5f, 0.5f, 1);
    engine::Ref<engine::Text> volumeText;
    engine::Ref<Quillmere::SmartToggle> cameraShakeToggle;
    engine::Ref<Quillmere::SmartToggle> hapticsToggle;
    engine::Ref<Quillmere::SmartToggle> damageNumbersToggle;
    // One toggle group: exactly one of the two caps is on.
    engine::Ref<Quillmere::SmartToggle> lowFrameRateToggle;
    engine::Ref<Quillmere::SmartToggle> highFrameRateToggle;
    engine::Ref<Quillmere::SmartButton> closeButton;
    engine::Ref<engine::Text> closeLabel;
    // How much one press of a volume button changes the volume.
    float volumeStep = 0.1f;
    engine::Event<> onClosed;

    // Shows the screen with the stored settings; the close button reads `closeText`.
    void Open(std::string_view closeText);
    void Close();
    bool IsOpen() const;
    const PlayerSettings& Current() const { return current_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ApplyStored();
    void Change(void (*edit)(PlayerSettings&, float), float value);
    void Show();
    void StepVolume(float by);

    PlayerSettings current_;
    engine::Ref<Quillmere::GameController> controller_;
    bool showing_ = false;
};

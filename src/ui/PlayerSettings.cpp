/*
 * Moves the player's settings between the engine's preferences and the systems that obey them.
 * Load starts from the struct's defaults and replaces only those with a valid stored entry; Save
 * writes all six back under the same keys. Apply reads the fields of its own object, not the
 * preferences, so a caller that wants the stored values must Load first.
 */
#include "src/ui/PlayerSettings.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/camera/CameraRig.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/feedback/HapticsFeedback.h"
#include "engine/prefs/PlayerPrefs.h"
#include "src/game/GameController.h"
#include "src/ui/UI_DamageNumbers.h"
#include "src/ui/UI_WorldSpace.h"

namespace {

// Switches are stored as 1 and 0, as the game's other flags are.
bool LoadSwitch(const char* key, bool fallback) {
    // A missing entry is normal, as on a first run, and takes the default with no warning.
    if (!engine::PlayerPrefs::HasKey(key)) return fallback;
    const int stored = engine::PlayerPrefs::GetInt(key, fallback ? 1 : 0);
    if (stored == 0 || stored == 1) return stored == 1;
    engine::Debug::LogWarning(std::string("The stored setting ") + key + " is " +
                              std::to_string(stored) + ", neither 0 nor 1; using the default");
    return fallback;
}

}  // namespace

PlayerSettings PlayerSettings::Load() {
    PlayerSettings s;
    s.soundOn = LoadSwitch(SAVE_SoundOn, s.soundOn);
    if (engine::PlayerPrefs::HasKey(SAVE_SoundVolume)) {
        const float stored = engine::PlayerPrefs::GetFloat(SAVE_SoundVolume, s.soundVolume);
        // Testing for the valid range sends a NaN, which fails both comparisons, to the default
        // too; a stored 1.5 is logged and leaves the volume at 1.
        if (stored >= 0.0f && stored <= 1.0f) {
            s.soundVolume = stored;
        } else {
            engine::Debug::LogWarning("The stored sound volume " + std::to_string(stored) +
                                      " lies outside 0 to 1; using the default");
        }
    }
    s.cameraShake = LoadSwitch(SAVE_CameraShake, s.cameraShake);
    s.haptics = LoadSwitch(SAVE_Haptics, s.haptics);
    s.damageNumbers = LoadSwitch(SAVE_DamageNumbers, s.damageNumbers);
    if (engine::PlayerPrefs::HasKey(SAVE_FrameRateCap)) {
        const int stored = engine::PlayerPrefs::GetInt(SAVE_FrameRateCap, s.frameRateCap);
        // A stored cap such as 45 is refused, so Load returns only rates the player can choose.
        if (stored == kLowFrameRate || stored == kHighFrameRate) {
            s.frameRateCap = stored;
        } else {
            engine::Debug::LogWarning("The stored frame-rate cap " + std::to_string(stored) +
                                      " is neither 30 nor 60; using the default");
        }
    }
    return s;
}

void PlayerSettings::Save() const {
    engine::PlayerPrefs::SetInt(SAVE_SoundOn, soundOn ? 1 : 0);
    // The volume is saved even while sound is off, so 0.7 comes back when sound is switched on
    // again.
    engine::PlayerPrefs::SetFloat(SAVE_SoundVolume, soundVolume);
    engine::PlayerPrefs::SetInt(SAVE_CameraShake, cameraShake ? 1 : 0);
    engine::PlayerPrefs::SetInt(SAVE_Haptics, haptics ? 1 : 0);
    engine::PlayerPrefs::SetInt(SAVE_DamageNumbers, damageNumbers ? 1 : 0);
    engine::PlayerPrefs::SetInt(SAVE_FrameRateCap, frameRateCap);
    engine::PlayerPrefs::Save();
}

void PlayerSettings::Delete() {
    // A setting added to Save needs its key here as well, or it would survive the reset.
    for (const char* key : {SAVE_SoundOn, SAVE_SoundVolume, SAVE_CameraShake, SAVE_Haptics,
                            SAVE_DamageNumbers, SAVE_FrameRateCap})
        engine::PlayerPrefs::DeleteKey(key);
}

void PlayerSettings::Apply() const {
    engine::AudioListener::SetVolume(ListenerVolume());
    engine::HapticsFeedback::SetEnabled(haptics);
    for (engine::CameraRig* rig : engine::FindObjectsOfType<engine::CameraRig>(true))
        rig->SetShakesAllowed(cameraShake);
    // Without a game controller or its world-space layer there are no numbers to switch, and the
    // other settings still apply.
    if (Quillmere::GameController* gc = Quillmere::BaseGameController::gameController) {
        if (UI_WorldSpace* world = gc->worldSpace.get(); world && world->damageNumbers)
            world->damageNumbers->SetEnabled(damageNumbers);
    }
    engine::Application::SetTargetFrameRate(frameRateCap);
}

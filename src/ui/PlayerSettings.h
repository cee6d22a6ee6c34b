#pragma once
// The player's own settings: sound on or off and its volume, camera shake, vibration, damage
// numbers and the frame-rate cap. Each is one entry of the engine's preferences, so they outlast
// the run and the app; Apply hands them to what honours them, at once: the audio listener, every
// camera rig, the haptics, the HUD's damage numbers and the app's target frame rate.
//
// The preferences are the one place they live: a screen loads them, changes one, saves and
// applies, and the next scene load applies what was saved.

struct PlayerSettings {
    static constexpr const char* SAVE_SoundOn = "SoundOn";
    static constexpr const char* SAVE_SoundVolume = "SoundVolume";
    static constexpr const char* SAVE_CameraShake = "CameraShake";
    static constexpr const char* SAVE_Haptics = "Haptics";
    static constexpr const char* SAVE_DamageNumbers = "DamageNumbers";
    static constexpr const char* SAVE_FrameRateCap = "FrameRateCap";
    // The caps a player can choose, frames per second.
    static constexpr int kLowFrameRate = 30;
    static constexpr int kHighFrameRate = 60;

    bool soundOn = true;
    // 0 to 1.
    float soundVolume = 1.0f;
    bool cameraShake = true;
    bool haptics = true;
    bool damageNumbers = true;
    int frameRateCap = kHighFrameRate;

    // What the preferences hold. A missing entry keeps its default; one that is not a value the
    // setting can take (a volume outside 0 to 1, a cap other than 30 or 60) is logged and keeps
    // its default too.
    static PlayerSettings Load();
    // Writes every entry and flushes the preferences.
    void Save() const;
    // Removes every entry: the next Load gives the defaults.
    static void Delete();
    void Apply() const;

    // What the listener plays at: the volume while sound is on, silence otherwise.
    float ListenerVolume() const { return soundOn ? soundVolume : 0.0f; }

    bool operator==(const PlayerSettings&) const = default;
};

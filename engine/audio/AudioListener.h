#pragma once
// The ears of the scene, usually on the camera. Sounds are not placed in space, so where the
// listener stands does not matter; its static controls govern everything that plays: the master
// volume and the pause that the game sets while it is paused (sources with ignoreListenerPause
// go on). The values belong to the current runtime's audio.

#include "engine/core/Behaviour.h"

namespace engine {

class AudioListener : public Behaviour {
public:
    static float volume();
    static void SetVolume(float volume);
    static bool pause();
    static void SetPause(bool paused);
};

}  // namespace engine

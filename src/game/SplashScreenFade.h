#pragma once
// The splash overlay of the first scene. It survives the load of the game scene and stays on
// screen until the game controller has set up the first run, then fades out and goes away.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
}

namespace Quillmere {

class SplashScreenFade : public engine::Behaviour {
public:
    // The overlay that is shown; null once it has faded out and been destroyed.
    static SplashScreenFade* instance;

    float fadeLength = 1;
    bool didFadeOut = false;
    engine::Ref<engine::Image> logo;
    std::vector<engine::Ref<engine::Image>> splashSegments;
    // Destroy the overlay after the fade (true) or only hide it.
    bool destroyWhenDone = true;

    ~SplashScreenFade() override;

    static bool HasInstance() { return instance != nullptr; }
    static SplashScreenFade* Instance() { return instance; }
    // Fades the shown overlay out; nothing when there is none.
    static void FadeOutScreen();
    // Starts the fade unless the overlay has faded out already.
    void FadeOut();

    void Awake() override;

private:
    engine::Routine _Fade();
    void SetAlpha(float alpha);
};

}  // namespace Quillmere

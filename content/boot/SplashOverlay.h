#pragma once
// The splash overlay of the first scene: a dark backdrop, the game's emblem and an accent bar,
// drawn over everything until the game scene has set up its first run.

namespace Quillmere {
class SplashScreenFade;
}

namespace content {

Quillmere::SplashScreenFade& BuildSplashOverlay();

}  // namespace content

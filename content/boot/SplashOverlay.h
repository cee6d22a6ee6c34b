#pragma once
// The splash overlay of the first scene: a dark backdrop, the game's emblem and name, and a bar
// that fills over the wait (SplashProgress), drawn over everything until the game scene has set
// up its first run, then faded into the arena.

namespace Quillmere {
class SplashScreenFade;
}

namespace content {

Quillmere::SplashScreenFade& BuildSplashOverlay();

}  // namespace content

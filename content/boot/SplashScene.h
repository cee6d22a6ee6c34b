#pragma once
// The first scene: the framework's boot component with the Core asset, the splash overlay, and
// the hand-over to the game scene after three seconds.

namespace content {

inline constexpr const char* kSplashScene = "Splash";

void BuildSplashScene();

}  // namespace content

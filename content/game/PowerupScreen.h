#pragma once
// A plain power-up screen for the waves' offers: a dimmed backdrop, a heading and two cards, each
// with the power-up's colour swatch, name and description, chosen with a tap. It stands in until
// the game's full screens take its place.

class UI_Powerups;

namespace content {

UI_Powerups& BuildPowerupScreen();

}  // namespace content

#pragma once
// The three screens that frame the fight, each on its own canvas above the HUD and hidden until
// the game opens it: the power-up screen (two cards between waves), the end screen (a loss or a
// win) and the upgrade shop (four upgrade cards, the gold, and the button to the next run).
//
// They are laid out for a portrait phone: the 720 x 1280 layout always fits whole, a taller phone
// spreads it over its extra height (keeping clear of the top and bottom edges, where the camera
// cut-out and the gesture bar sit), and a tablet or a landscape window shows it in the middle.
// Every press clicks; a purchase also punches its card and chimes.

namespace Quillmere {
class UIController;
}

namespace content {

// Builds the screens and gives the UI controller its endScreen, powerups and upgrades.
void BuildScreens(Quillmere::UIController& ui);

}  // namespace content

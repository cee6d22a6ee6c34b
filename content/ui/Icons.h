#pragma once
// The pictures of the screens, drawn in code: white shapes on a clear ground, tinted by whatever
// shows them (a power-up's icon takes its colour), and the rounded panels and discs the cards are
// made of. Each is drawn once for the process, antialiased from a distance field, and shared.

#include <memory>

namespace engine {
class Sprite;
}

namespace content::icons {

// The five power-ups.
std::shared_ptr<engine::Sprite> Lightning();
std::shared_ptr<engine::Sprite> Rage();
std::shared_ptr<engine::Sprite> Axe();
std::shared_ptr<engine::Sprite> Spin();
std::shared_ptr<engine::Sprite> Heal();
// The four upgrades.
std::shared_ptr<engine::Sprite> Heart();
std::shared_ptr<engine::Sprite> Sword();
std::shared_ptr<engine::Sprite> Coin();
std::shared_ptr<engine::Sprite> Star();

// A rounded rectangle for sliced images: corners of kPanelCorner canvas units stay round at any
// size.
inline constexpr float kPanelCorner = 24;
std::shared_ptr<engine::Sprite> Panel();
// A filled disc, and a ring around the edge of one.
std::shared_ptr<engine::Sprite> Disc();
std::shared_ptr<engine::Sprite> Ring();

}  // namespace content::icons

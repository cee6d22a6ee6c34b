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

// A hand pointing up with its index finger, and the same hand a little fatter, drawn dark behind
// it so that the hand reads over any floor. Both share the square, so laid over each other they
// line up; the fingertip is at kHandFingertip, in the picture's pivot units.
std::shared_ptr<engine::Sprite> Hand();
std::shared_ptr<engine::Sprite> HandOutline();
inline constexpr float kHandFingertipX = 0.44f;
inline constexpr float kHandFingertipY = 0.93f;

}  // namespace content::icons

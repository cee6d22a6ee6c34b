#pragma once
// The controls of the game's menus (the settings screen, the pause button, the testers' panel),
// built from the kit's smart button and toggle: a press tints the control, punches its scale and
// clicks, all on real time and past the listener's pause, so that they answer on a paused game
// too. A double tap is refused as the kit refuses it, on real time as well.

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
class ToggleGroup;
class Transform;
}  // namespace engine

namespace Quillmere {
class SmartButton;
class SmartToggle;
}  // namespace Quillmere

namespace content {

namespace menu {
inline constexpr engine::Color kDim{0.02f, 0.02f, 0.04f, 0.78f};
inline constexpr engine::Color kCard{0.09f, 0.1f, 0.14f, 0.97f};
inline constexpr engine::Color kRow{1, 1, 1, 0.06f};
inline constexpr engine::Color kBox{0.2f, 0.22f, 0.28f, 1};
inline constexpr engine::Color kOn{0.98f, 0.62f, 0.2f, 1};
inline constexpr engine::Color kButton{0.86f, 0.32f, 0.18f, 1};
inline constexpr engine::Color kQuiet{0.3f, 0.33f, 0.42f, 1};
inline constexpr engine::Color kDanger{0.78f, 0.16f, 0.14f, 1};
inline constexpr engine::Color kText{0.94f, 0.94f, 0.96f, 1};
inline constexpr engine::Color kCaption{0.66f, 0.7f, 0.78f, 1};
}  // namespace menu

// An overlay canvas for a screen laid out on the portrait phone layout (720 × 1280) that must
// show whole on any screen: the layout scales until all of it fits, so that on a landscape
// screen it shrinks and stands in the middle instead of running off the bottom.
engine::GameObject& CreateFittedCanvas(const std::string& name, int sortingOrder);

// A button with a face of `face` and a centred label, in the rect given.
Quillmere::SmartButton& MakeButton(engine::RectTransform& rect, const std::string& label,
                                   int fontSize, engine::Color face = menu::kButton);

// A row that switches a setting: its label on the left and a check box on the right; the whole
// row takes the tap.
Quillmere::SmartToggle& MakeCheckRow(engine::RectTransform& rect, const std::string& label,
                                     int fontSize, engine::Text** labelOut = nullptr);

// A chip that is filled while on: one choice of a group (a segmented switch) or, without a
// group, a switch of its own.
Quillmere::SmartToggle& MakeChoice(engine::RectTransform& rect, const std::string& label,
                                   int fontSize, engine::ToggleGroup* group = nullptr);

}  // namespace content

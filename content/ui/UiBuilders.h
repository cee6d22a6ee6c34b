#pragma once
// Small helpers for laying out UI in code, the way an editor's rect tool would: objects with a
// RectTransform under a parent, anchored and sized in the canvas's reference pixels.

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/text/TextEnums.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace Quillmere {
class SetTextUI;
class SmartButton;
}  // namespace Quillmere

namespace content {

// A root overlay canvas scaled from the portrait phone layout (720x1280, fitted inside the screen
// whatever its shape), with a raycaster so its controls take pointer input. Anchor to the edges
// and corners: a wide screen gives the layout more width, a tall one more height.
engine::GameObject& CreateOverlayCanvas(const std::string& name, int sortingOrder);

// A root overlay canvas for a screen: the whole portrait layout (720x1280) always fits, and a
// screen of another shape (a taller phone, a tablet, a landscape window) adds room around it.
engine::GameObject& CreateScreenCanvas(const std::string& name, int sortingOrder);

// A rect under `parent`, on its layer, spanning the anchors, grown by `sizeDelta` and moved by
// `position` (the engine's PlaceRect in its position-and-size form).
engine::RectTransform& CreateRect(const std::string& name, engine::Transform& parent,
                                  engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                  engine::Vector2 position = {}, engine::Vector2 sizeDelta = {},
                                  engine::Vector2 pivot = {0.5f, 0.5f});

// A rect under `parent` spanning the anchors with its edges moved by the offsets (the rect tool's
// other form).
engine::RectTransform& CreateRectOffsets(const std::string& name, engine::Transform& parent,
                                         engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                         engine::Vector2 offsetMin, engine::Vector2 offsetMax);

engine::Image& AddImage(engine::RectTransform& rect, engine::Color color,
                        bool raycastTarget = false);

engine::Text& AddText(engine::RectTransform& rect, const std::string& text, int fontSize,
                      engine::TextAnchor alignment, engine::Color color = engine::Color::white);

// A label that the game writes through the kit's text setter on it.
Quillmere::SetTextUI& AddSetText(engine::RectTransform& rect, const std::string& text, int fontSize,
                                 engine::TextAnchor alignment,
                                 engine::Color color = engine::Color::white);

// The colours a button's face takes in each state; the face itself is white, so these are the
// colours seen.
struct ButtonColors {
    engine::Color normal;
    engine::Color pressed;
    engine::Color disabled{0.3f, 0.32f, 0.38f, 1};
};

// A button on a rounded face filling `rect`, which refuses a second press within the kit's delay.
// It keeps no selection after a tap, so it shows no state a finger did not put it in.
Quillmere::SmartButton& AddSmartButton(engine::RectTransform& rect, const ButtonColors& colors);

}  // namespace content

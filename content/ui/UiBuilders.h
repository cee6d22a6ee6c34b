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

namespace content {

// A root overlay canvas scaled from the portrait phone layout (720x1280, fitted inside the screen
// whatever its shape), with a raycaster so its controls take pointer input. Anchor to the edges
// and corners: a wide screen gives the layout more width, a tall one more height.
engine::GameObject& CreateOverlayCanvas(const std::string& name, int sortingOrder);

// A rect under `parent`, on its layer, spanning the anchors, grown by `sizeDelta` and moved by
// `position` (the engine's PlaceRect in its position-and-size form).
engine::RectTransform& CreateRect(const std::string& name, engine::Transform& parent,
                                  engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                  engine::Vector2 position = {}, engine::Vector2 sizeDelta = {},
                                  engine::Vector2 pivot = {0.5f, 0.5f});

engine::Image& AddImage(engine::RectTransform& rect, engine::Color color,
                        bool raycastTarget = false);

engine::Text& AddText(engine::RectTransform& rect, const std::string& text, int fontSize,
                      engine::TextAnchor alignment, engine::Color color = engine::Color::white);

}  // namespace content

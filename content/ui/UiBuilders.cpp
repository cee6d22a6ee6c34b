/*
 * Creates canvases and the rects inside them, and puts graphics and controls on rects the caller
 * has already made. A canvas root is given the UI layer and each new rect copies its parent's
 * layer, so the layer passes down the tree as it is built from the top. The Add functions attach
 * components to the rect's own object rather than creating a child, and return a reference so that
 * the caller can go on setting it up.
 */
#include "content/ui/UiBuilders.h"

#include "content/ui/Icons.h"

#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/ui/kit/SetTextUI.h"
#include "src/ui/kit/SmartButton.h"

namespace content {

engine::GameObject& CreateOverlayCanvas(const std::string& name, int sortingOrder) {
    engine::GameObject& go = engine::GameObject::Create(name);
    go.SetLayer(engine::LayerMask::NameToLayer("UI"));
    go.AddComponent<engine::RectTransform>();
    go.AddComponent<engine::Canvas>().SetSortingOrder(sortingOrder);
    auto& scaler = go.AddComponent<engine::CanvasScaler>();
    scaler.SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // With Expand, the smaller of the two ratios sets the scale. A 1920 x 1080 screen gives
    // min(1920 / 720, 1080 / 1280) = 0.84375, so the canvas is 1280 units high and about 2276
    // wide.
    scaler.SetReferenceResolution({720, 1280});
    // The whole portrait layout fits any screen: matched to the width on a tall one, to the
    // height on a wide one, so a landscape window neither blows the HUD up nor cuts a panel off.
    scaler.SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
    go.AddComponent<engine::GraphicRaycaster>();
    return go;
}

engine::GameObject& CreateScreenCanvas(const std::string& name, int sortingOrder) {
    engine::GameObject& go = CreateOverlayCanvas(name, sortingOrder);
    // Sets the mode itself, so a screen still fits whole if the overlay canvas is ever given
    // another one.
    go.GetComponent<engine::CanvasScaler>()->SetScreenMatchMode(
        engine::CanvasScaler::ScreenMatchMode::Expand);
    return go;
}

// What sizeDelta means depends on the anchors. Where they coincide it is the size itself; where
// they span the parent it is added to the span, so {-60, 100} with anchors {0, 1} and {1, 1} under
// a parent 640 wide gives 580 x 100.
engine::RectTransform& CreateRect(const std::string& name, engine::Transform& parent,
                                  engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                  engine::Vector2 position, engine::Vector2 sizeDelta,
                                  engine::Vector2 pivot) {
    engine::GameObject& go = engine::GameObject::Create(name, &parent);
    // The layer is copied once, here; changing the parent's layer later does not reach rects that
    // already exist.
    go.SetLayer(parent.gameObject().layer());
    return engine::PlaceRect(
        go, engine::RectPlacement::Sized(anchorMin, anchorMax, position, sizeDelta, pivot));
}

// offsetMin moves the lower left corner and offsetMax the upper right one, so an inset of 10 all
// round is {10, 10} with {-10, -10}.
engine::RectTransform& CreateRectOffsets(const std::string& name, engine::Transform& parent,
                                         engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                         engine::Vector2 offsetMin, engine::Vector2 offsetMax) {
    engine::GameObject& go = engine::GameObject::Create(name, &parent);
    go.SetLayer(parent.gameObject().layer());
    return engine::PlaceRect(
        go, engine::RectPlacement::Offsets(anchorMin, anchorMax, offsetMin, offsetMax));
}

engine::Image& AddImage(engine::RectTransform& rect, engine::Color color, bool raycastTarget) {
    auto& image = rect.gameObject().AddComponent<engine::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(raycastTarget);
    return image;
}

engine::Text& AddText(engine::RectTransform& rect, const std::string& text, int fontSize,
                      engine::TextAnchor alignment, engine::Color color) {
    auto& label = rect.gameObject().AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetAlignment(alignment);
    label.SetColor(color);
    // Text takes no pointer input, so a label laid over a button leaves the press to the face
    // beneath it.
    label.SetRaycastTarget(false);
    return label;
}

Quillmere::SetTextUI& AddSetText(engine::RectTransform& rect, const std::string& text, int fontSize,
                                 engine::TextAnchor alignment, engine::Color color) {
    engine::Text& label = AddText(rect, text, fontSize, alignment, color);
    auto& setter = rect.gameObject().AddComponent<Quillmere::SetTextUI>();
    // The setter is pointed at the label beside it on the same object; AddText has to come first
    // to supply it.
    setter.textUI = label;
    return setter;
}

Quillmere::SmartButton& AddSmartButton(engine::RectTransform& rect, const ButtonColors& colors) {
    // The face must be a raycast target, since it is the graphic through which the button receives
    // presses.
    engine::Image& face = AddImage(rect, engine::Color::white, true);
    face.SetSprite(icons::Panel());
    face.SetType(engine::Image::Type::Sliced);
    auto& button = rect.gameObject().AddComponent<Quillmere::SmartButton>();
    // The state colours below are applied to this graphic, so without it the button would work but
    // never change its look.
    button.SetTargetGraphic(&face);
    engine::ColorBlock block;
    block.normalColor = colors.normal;
    // Highlighted and selected repeat the normal colour, leaving pressed and disabled as the
    // states that can be told apart.
    block.highlightedColor = colors.normal;
    block.selectedColor = colors.normal;
    block.pressedColor = colors.pressed;
    block.disabledColor = colors.disabled;
    block.fadeDuration = 0.08f;
    button.SetColors(block);
    engine::Navigation none;
    // Takes the button out of keyboard and gamepad navigation, so focus cannot move onto it.
    none.mode = engine::Navigation::Mode::None;
    button.SetNavigation(none);
    return button;
}

}  // namespace content

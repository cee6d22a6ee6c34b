#pragma once
// Lays the consent screen's panel out to its content, every time the screen changes size or a
// part of it shows or hides: the panel is as wide as the screen allows up to a phone's width,
// and exactly as tall as its title, text, notice, toggle row and button need, centred, so there
// is no empty space in it and no text is cut off. A screen too short even for that shrinks the
// whole panel to fit.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace Quillmere {

class ConsentPanelLayout : public engine::Behaviour {
public:
    static constexpr float kMaxWidth = 660.0f;
    static constexpr float kScreenMargin = 32.0f;
    static constexpr float kPadding = 36.0f;
    static constexpr float kGap = 24.0f;
    static constexpr float kBoxSize = 60.0f;
    static constexpr float kBoxGap = 20.0f;
    static constexpr float kButtonHeight = 88.0f;

    engine::Ref<engine::RectTransform> panel;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> body;
    engine::Ref<engine::Text> notice;  // laid out only while active
    engine::Ref<engine::RectTransform> toggleRow;
    engine::Ref<engine::RectTransform> box;
    engine::Ref<engine::Text> label;
    engine::Ref<engine::RectTransform> button;  // the accept button's slot
    engine::Ref<engine::Text> hint;             // shares the button's slot

    void LayOut();
    void OnEnable() override;
    void LateUpdate() override;

private:
    engine::Vector2 laidOutFor_{-1.0f, -1.0f};
    bool noticeShown_ = false;
};

}  // namespace Quillmere

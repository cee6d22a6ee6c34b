#include "src/consent/ConsentPanelLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Quillmere {
namespace {

// Places `rect` at (x, y) down from its parent's top-left corner, `width` wide and `height` tall,
// pivoting on its centre (where a tap on the control lands).
void Place(engine::RectTransform& rect, float x, float y, float width, float height) {
    rect.SetAnchorMin({0.0f, 1.0f});
    rect.SetAnchorMax({0.0f, 1.0f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({width, height});
    rect.SetAnchoredPosition({x + 0.5f * width, -y - 0.5f * height});
}

// The height the text needs at `width`, with its rectangle left at that size.
float Fit(engine::Text& text, float x, float y, float width) {
    Place(text.rectTransform(), x, y, width, 1.0f);
    const float height = std::ceil(text.preferredHeight()) + 2.0f;
    Place(text.rectTransform(), x, y, width, height);
    return height;
}

}  // namespace

void ConsentPanelLayout::OnEnable() {
    LayOut();
}

void ConsentPanelLayout::LateUpdate() {
    const engine::RectTransform* screen = GetComponent<engine::RectTransform>();
    if (!screen) return;
    const bool noticeShown = notice && notice->gameObject().activeSelf();
    if (screen->rect().size() != laidOutFor_ || noticeShown != noticeShown_) LayOut();
}

void ConsentPanelLayout::LayOut() {
    engine::RectTransform* screen = GetComponent<engine::RectTransform>();
    if (!screen || !panel || !body || !toggleRow || !box || !label || !button) return;
    laidOutFor_ = screen->rect().size();
    noticeShown_ = notice && notice->gameObject().activeSelf();

    const float width = std::min(kMaxWidth, laidOutFor_.x - 2.0f * kScreenMargin);
    const float inner = width - 2.0f * kPadding;
    float y = kPadding;
    if (title) y += Fit(*title, kPadding, y, inner) + 0.5f * kGap;
    y += Fit(*body, kPadding, y, inner) + kGap;
    if (noticeShown_) y += Fit(*notice, kPadding, y, inner) + kGap;

    const float labelX = kBoxSize + kBoxGap;
    const float labelHeight = Fit(*label, labelX, 0.0f, inner - labelX);
    const float rowHeight = std::max(kBoxSize, labelHeight);
    Place(*toggleRow, kPadding, y, inner, rowHeight);
    // The label and the box sit on the row's middle line, whichever is taller.
    Place(label->rectTransform(), labelX, 0.5f * (rowHeight - labelHeight), inner - labelX,
          labelHeight);
    Place(*box, 0.0f, 0.5f * (rowHeight - kBoxSize), kBoxSize, kBoxSize);
    y += rowHeight + kGap;

    Place(*button, kPadding, y, inner, kButtonHeight);
    if (hint) Place(hint->rectTransform(), kPadding, y, inner, kButtonHeight);
    y += kButtonHeight + kPadding;

    panel->SetAnchorMin({0.5f, 0.5f});
    panel->SetAnchorMax({0.5f, 0.5f});
    panel->SetPivot({0.5f, 0.5f});
    panel->SetSizeDelta({width, y});
    panel->SetAnchoredPosition({0.0f, 0.0f});
    const float room = laidOutFor_.y - 2.0f * kScreenMargin;
    const float scale = y > room && room > 0 ? room / y : 1.0f;
    panel->SetLocalScale({scale, scale, 1.0f});
}

}  // namespace Quillmere

#include "src/consent/UI_GDPRScreen.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "src/consent/ConsentPanelLayout.h"
#include "src/consent/UserConsentSettings.h"

namespace Quillmere {
namespace {

const engine::Color kInk(0.12f, 0.12f, 0.14f, 1.0f);
const engine::Color kPaper(0.97f, 0.96f, 0.93f, 1.0f);
const engine::Color kAccent(0.13f, 0.52f, 0.30f, 1.0f);
const engine::Color kFaint(0.45f, 0.45f, 0.48f, 1.0f);
const engine::Color kNotice(0.62f, 0.27f, 0.05f, 1.0f);
constexpr float kBorder = 4.0f;
constexpr const char* kTitle = "Your privacy";
constexpr const char* kHint = "Tick the box above to continue";

engine::GameObject& Child(engine::GameObject& parent, std::string name) {
    return engine::GameObject::Create(std::move(name), &parent.transform());
}

// Labels do not take the pointer, so a click lands on the graphic behind them. A text that must be
// clicked has to switch this back on, as the consent text does.
engine::Text& Label(engine::GameObject& go, const std::string& text, int fontSize,
                    engine::TextAnchor alignment) {
    auto& label = go.AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetAlignment(alignment);
    label.SetColor(kInk);
    label.SetRaycastTarget(false);
    return label;
}

}  // namespace

void UI_GDPRScreen::Awake() {
    // Copied once: the camera has to be set before the screen wakes, and a later change of it does
    // not reach the link text.
    if (hyperlink) hyperlink->camera = camera;
    if (toggle) {
        toggle->onValueChanged.AddListener(this, &UI_GDPRScreen::OnToggleClicked);
        // Setting the toggle silently raises no event, so the call after this block brings the
        // button into line with it.
        toggle->SetIsOnWithoutNotify(false);
    }
    OnToggleClicked(false);
    if (accept) accept->onClick.AddListener(this, &UI_GDPRScreen::Close);
    gameObject().SetActive(true);
    // Raised last, so listeners find the button hidden and the handlers in place.
    onStart.Invoke();
}

void UI_GDPRScreen::OnDestroy() {
    // The listeners were added with this object's address, so they have to go before the object
    // does.
    if (toggle) toggle->onValueChanged.RemoveListener(this, &UI_GDPRScreen::OnToggleClicked);
    if (accept) accept->onClick.RemoveListener(this, &UI_GDPRScreen::Close);
}

void UI_GDPRScreen::OnToggleClicked(bool isOn) {
    if (!accept) return;
    accept->SetInteractable(isOn);
    accept->gameObject().SetActive(isOn);
}

// Only raises the event; the screen itself stays active.
void UI_GDPRScreen::Close() {
    OnConsented.Invoke();
}

UI_GDPRScreen& UI_GDPRScreen::Build(engine::GameObject& root, const UserConsentSettings& settings,
                                    std::vector<UI_HyperlinkText::Link> links) {
    PlaceRect(root, {0.0f, 0.0f}, {1.0f, 1.0f});
    root.AddComponent<engine::Image>().SetColor(engine::Color(0.02f, 0.03f, 0.05f, 0.72f));

    engine::GameObject& panel = Child(root, "Panel");
    auto& panelRect = PlaceRect(panel, {0.5f, 0.5f}, {0.5f, 0.5f});
    panel.AddComponent<engine::Image>().SetColor(kPaper);

    engine::GameObject& title = Child(panel, "Title");
    PlaceRect(title, {0.0f, 1.0f}, {0.0f, 1.0f});
    Label(title, kTitle, 40, engine::TextAnchor::UpperLeft);

    engine::GameObject& body = Child(panel, "ConsentText");
    PlaceRect(body, {0.0f, 1.0f}, {0.0f, 1.0f});
    // Links are found in the text as written; the link component styles them when it wakes.
    auto& bodyText = Label(body, settings.GdprText, 28, engine::TextAnchor::UpperLeft);
    bodyText.SetSupportRichText(false);
    bodyText.SetRaycastTarget(true);
    auto& hyperlink = body.AddComponent<UI_HyperlinkText>();
    hyperlink.links = links;

    // Shown when no browser opens a link: the address, to read it elsewhere.
    engine::GameObject& notice = Child(panel, "LinkNotice");
    PlaceRect(notice, {0.0f, 1.0f}, {0.0f, 1.0f});
    auto& noticeText = Label(notice, "", 24, engine::TextAnchor::UpperLeft);
    noticeText.SetColor(kNotice);
    notice.SetActive(false);
    engine::Ref<engine::GameObject> noticeRef(&notice);
    engine::Ref<engine::Text> noticeLabel(&noticeText);
    hyperlink.onOpenFailed.AddListener([noticeRef, noticeLabel, links](const std::string& url) {
        if (!noticeRef || !noticeLabel) return;
        std::string what = "this page";
        for (const UI_HyperlinkText::Link& link : links) {
            if (link.url == url) what = "the " + link.label;
        }
        noticeLabel->SetText("No browser could be opened. To read " + what + ", visit " + url);
        noticeRef->SetActive(true);
    });

    // The whole row takes the tap, so the label ticks the box as well.
    engine::GameObject& toggleRow = Child(panel, "Toggle");
    auto& rowRect = PlaceRect(toggleRow, {0.0f, 1.0f}, {0.0f, 1.0f});
    toggleRow.AddComponent<engine::Image>().SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    auto& toggle = toggleRow.AddComponent<engine::Toggle>();
    toggle.SetToggleTransition(engine::Toggle::ToggleTransition::None);
    engine::GameObject& box = Child(toggleRow, "Box");
    auto& boxRect = PlaceRect(box, {0.0f, 1.0f}, {0.0f, 1.0f});
    auto& border = box.AddComponent<engine::Image>();
    border.SetColor(kInk);
    border.SetRaycastTarget(false);
    toggle.SetTargetGraphic(&border);
    engine::GameObject& fill = Child(box, "Fill");
    PlaceRect(fill, {0.0f, 0.0f}, {1.0f, 1.0f}, {kBorder, kBorder}, {-kBorder, -kBorder});
    auto& fillImage = fill.AddComponent<engine::Image>();
    fillImage.SetColor(engine::Color::white);
    fillImage.SetRaycastTarget(false);
    engine::GameObject& check = Child(box, "Checkmark");
    PlaceRect(check, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 2.0f}, {0.0f, 2.0f});
    auto& mark = Label(check, "\u2714", 58, engine::TextAnchor::MiddleCenter);
    mark.SetColor(kAccent);
    mark.SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    mark.SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
    toggle.SetGraphic(&mark);
    engine::GameObject& toggleLabel = Child(toggleRow, "Label");
    PlaceRect(toggleLabel, {0.0f, 1.0f}, {0.0f, 1.0f});
    auto& labelText =
        Label(toggleLabel, settings.AgeRestrictedText, 26, engine::TextAnchor::MiddleLeft);

    engine::GameObject& hint = Child(panel, "Hint");
    PlaceRect(hint, {0.0f, 1.0f}, {0.0f, 1.0f});
    auto& hintText = Label(hint, kHint, 24, engine::TextAnchor::MiddleCenter);
    hintText.SetColor(kFaint);
    engine::Ref<engine::GameObject> hintRef(&hint);
    toggle.onValueChanged.AddListener([hintRef](bool isOn) {
        if (hintRef) hintRef->SetActive(!isOn);
    });

    engine::GameObject& acceptButton = Child(panel, "Accept");
    auto& buttonRect = PlaceRect(acceptButton, {0.0f, 1.0f}, {0.0f, 1.0f});
    acceptButton.AddComponent<engine::Image>().SetColor(kAccent);
    auto& accept = acceptButton.AddComponent<engine::Button>();
    engine::GameObject& acceptLabel = Child(acceptButton, "Text");
    PlaceRect(acceptLabel, {0.0f, 0.0f}, {1.0f, 1.0f});
    Label(acceptLabel, "Accept and play", 32, engine::TextAnchor::MiddleCenter)
        .SetColor(engine::Color::white);

    auto& layout = root.AddComponent<ConsentPanelLayout>();
    layout.panel = panelRect;
    layout.title = title.GetComponent<engine::Text>();
    layout.body = bodyText;
    layout.notice = noticeText;
    layout.toggleRow = rowRect;
    layout.box = boxRect;
    layout.label = labelText;
    layout.button = buttonRect;
    layout.hint = hintText;

    auto& screen = root.AddComponent<UI_GDPRScreen>();
    screen.toggle = &toggle;
    screen.accept = &accept;
    screen.hyperlink = &hyperlink;
    return screen;
}

}  // namespace Quillmere

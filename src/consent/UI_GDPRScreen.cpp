#include "src/consent/UI_GDPRScreen.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "src/consent/UserConsentSettings.h"
#include "engine/ui/RectLayout.h"

namespace Quillmere {
namespace {

const engine::Color kInk(0.12f, 0.12f, 0.14f, 1.0f);

engine::GameObject& Child(engine::GameObject& parent, std::string name) {
    return engine::GameObject::Create(std::move(name), &parent.transform());
}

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
    if (hyperlink) hyperlink->camera = camera;
    if (toggle) {
        toggle->onValueChanged.AddListener(this, &UI_GDPRScreen::OnToggleClicked);
        toggle->SetIsOnWithoutNotify(false);
    }
    OnToggleClicked(false);
    if (accept) accept->onClick.AddListener(this, &UI_GDPRScreen::Close);
    gameObject().SetActive(true);
    onStart.Invoke();
}

void UI_GDPRScreen::OnDestroy() {
    if (toggle) toggle->onValueChanged.RemoveListener(this, &UI_GDPRScreen::OnToggleClicked);
    if (accept) accept->onClick.RemoveListener(this, &UI_GDPRScreen::Close);
}

void UI_GDPRScreen::OnToggleClicked(bool isOn) {
    if (!accept) return;
    accept->SetInteractable(isOn);
    accept->gameObject().SetActive(isOn);
}

void UI_GDPRScreen::Close() {
    OnConsented.Invoke();
}

UI_GDPRScreen& UI_GDPRScreen::Build(engine::GameObject& root, const UserConsentSettings& settings,
                                    std::vector<UI_HyperlinkText::Link> links) {
    PlaceRect(root, {0.0f, 0.0f}, {1.0f, 1.0f});
    root.AddComponent<engine::Image>().SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.6f));

    engine::GameObject& panel = Child(root, "Panel");
    PlaceRect(panel, {0.08f, 0.2f}, {0.92f, 0.8f});
    auto& panelImage = panel.AddComponent<engine::Image>();
    panelImage.SetColor(engine::Color(0.96f, 0.96f, 0.94f, 1.0f));

    engine::GameObject& body = Child(panel, "ConsentText");
    PlaceRect(body, {0.0f, 0.35f}, {1.0f, 1.0f}, {32.0f, 0.0f}, {-32.0f, -32.0f});
    // Links are found in the text as written, so it carries no markup.
    Label(body, settings.GdprText, 30, engine::TextAnchor::UpperLeft).SetSupportRichText(false);
    body.GetComponent<engine::Text>()->SetRaycastTarget(true);
    auto& hyperlink = body.AddComponent<UI_HyperlinkText>();
    hyperlink.links = std::move(links);

    engine::GameObject& toggleRow = Child(panel, "Toggle");
    PlaceRect(toggleRow, {0.0f, 0.2f}, {1.0f, 0.35f}, {32.0f, 0.0f}, {-32.0f, 0.0f});
    auto& toggleHit = toggleRow.AddComponent<engine::Image>();
    toggleHit.SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    auto& toggle = toggleRow.AddComponent<engine::Toggle>();
    engine::GameObject& box = Child(toggleRow, "Box");
    PlaceRect(box, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, -28.0f}, {56.0f, 28.0f});
    auto& boxImage = box.AddComponent<engine::Image>();
    boxImage.SetColor(engine::Color(0.8f, 0.8f, 0.8f, 1.0f));
    toggle.SetTargetGraphic(&boxImage);
    engine::GameObject& check = Child(box, "Checkmark");
    PlaceRect(check, {0.2f, 0.2f}, {0.8f, 0.8f});
    auto& checkImage = check.AddComponent<engine::Image>();
    checkImage.SetColor(kInk);
    checkImage.SetRaycastTarget(false);
    toggle.SetGraphic(&checkImage);
    engine::GameObject& toggleLabel = Child(toggleRow, "Label");
    PlaceRect(toggleLabel, {0.0f, 0.0f}, {1.0f, 1.0f}, {80.0f, 0.0f}, {0.0f, 0.0f});
    Label(toggleLabel, settings.AgeRestrictedText, 28, engine::TextAnchor::MiddleLeft);

    engine::GameObject& acceptButton = Child(panel, "Accept");
    PlaceRect(acceptButton, {0.25f, 0.04f}, {0.75f, 0.16f});
    acceptButton.AddComponent<engine::Image>().SetColor(engine::Color(0.2f, 0.55f, 0.3f, 1.0f));
    auto& accept = acceptButton.AddComponent<engine::Button>();
    engine::GameObject& acceptLabel = Child(acceptButton, "Text");
    PlaceRect(acceptLabel, {0.0f, 0.0f}, {1.0f, 1.0f});
    Label(acceptLabel, "Accept", 32, engine::TextAnchor::MiddleCenter)
        .SetColor(engine::Color::white);

    auto& screen = root.AddComponent<UI_GDPRScreen>();
    screen.toggle = &toggle;
    screen.accept = &accept;
    screen.hyperlink = &hyperlink;
    return screen;
}

}  // namespace Quillmere

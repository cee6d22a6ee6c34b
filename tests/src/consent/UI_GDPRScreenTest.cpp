/*
 * Presses the consent screen's controls as a player would and checks what it raises and which
 * links it opens. The fixture registers a prefab whose builder attaches recording callbacks, so an
 * opened screen writes its events to raised and its launch requests to launched. Presses go to a
 * control through the shared event system; for the text, the point is worked out from a fresh
 * layout of the same string. The last test needs no screen and calls OpenLink on a bare component.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/math/Vector3.h"
#include "engine/text/TextGenerator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "src/consent/UI_GDPRScreen.h"
#include "src/consent/UI_HyperlinkText.h"
#include "src/consent/UserConsentSettings.h"
#include "tests/support/PointerTargets.h"

namespace Quillmere {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The link test finds its click points by searching this string for "Policy", "Terms" and
// "before", so a change of wording has to keep all three.
const char* const kConsent = "Read our Privacy Policy and our Terms before you play.";

// The screen from its prefab on an overlay canvas with an event system; controls are pressed the
// way the input module presses them.
struct UI_GDPRScreenTest : ::testing::Test {
    engine::Runtime rt;
    engine::EventSystem* events = nullptr;
    engine::Canvas* canvas = nullptr;
    UserConsentSettings settings;
    std::vector<std::string> raised;
    std::vector<std::vector<std::string>> launched;

    // The builder lambda runs when the prefab is instantiated, not here, so settings must be
    // filled before Open. Its listeners are attached while the screen is being built, early enough
    // to catch the start event that the first test expects right after Open.
    UI_GDPRScreenTest() {
        settings.GdprText = kConsent;
        rt.RegisterPrefab(UI_GDPRScreen::PREFAB_NAME, [this](engine::GameObject& root) {
            UI_GDPRScreen& screen =
                UI_GDPRScreen::Build(root, settings,
                                     {{"Privacy Policy", "https://example.org/privacy"},
                                      {"Terms", "https://example.org/terms"}});
            screen.onStart.AddListener([this] { raised.push_back("start"); });
            screen.OnConsented.AddListener([this] { raised.push_back("consented"); });
            // Returning true reports a successful launch while no process is started; the whole
            // argument list is kept so that the program name can be checked too.
            screen.hyperlink->launch = [this](const std::vector<std::string>& argv) {
                launched.push_back(argv);
                return true;
            };
        });
        engine::GameObject& es = engine::GameObject::Create("EventSystem");
        events = &es.AddComponent<engine::EventSystem>();
        es.AddComponent<engine::StandaloneInputModule>();
        engine::GameObject& screen = engine::GameObject::Create("Canvas");
        canvas = &screen.AddComponent<engine::Canvas>();
        screen.AddComponent<engine::GraphicRaycaster>();
        auto& rect = screen.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta({720.0f, 1280.0f});
    }

    UI_GDPRScreen& Open() {
        engine::GameObject* go = engine::Object::Instantiate(
            engine::Prefab(UI_GDPRScreen::PREFAB_NAME), &canvas->transform());
        EXPECT_NE(go, nullptr);
        return *go->GetComponent<UI_GDPRScreen>();
    }

    // A null control ends only this helper, not the calling test. The default position is enough
    // for the toggle and the button; the hyperlink needs a real point, since the point decides
    // which label is hit.
    void Click(engine::Component* control, engine::Vector2 position = {}) {
        ASSERT_NE(control, nullptr);
        quill::test::Click(control->gameObject(), events, position);
    }

    static bool Shown(const engine::Button& button) {
        return button.gameObject().activeInHierarchy() && button.interactable();
    }

    // The screen point over the middle of character `index` of the text, from the same layout
    // the text draws.
    static engine::Vector2 ScreenPointOf(const engine::Text& text, int index) {
        engine::TextGenerator generator;
        std::vector<engine::UIVertex> vertices;
        generator.Populate(
            text.text(), text.GetGenerationSettings(text.rectTransform().rect().size()), vertices);
        const engine::UICharInfo& c = generator.characters()[static_cast<std::size_t>(index)];
        float top = 0.0f, height = 0.0f;
        // Keeps the last line that starts at or before index: with lines starting at 0, 20 and 40,
        // index 25 takes the line at 20 and stops at 40.
        for (const engine::UILineInfo& line : generator.lines()) {
            if (line.startCharIdx > index) break;
            top = line.topY;
            height = line.height;
        }
        // The vertical axis points up, hence the subtraction: a character at x 10, 8 wide, on a
        // line with top 50 and height 20 gives (14, 40).
        const engine::Vector3 local(c.cursorPos.x + c.charWidth / 2, top - height / 2, 0.0f);
        return engine::RectTransformUtility::WorldToScreenPoint(
            nullptr, text.transform().TransformPoint(local));
    }
};

TEST_F(UI_GDPRScreenTest, TheAcceptButtonShowsOnlyWhileThePlayerHasTheToggleOn) {
    UI_GDPRScreen& screen = Open();
    EXPECT_THAT(raised, ElementsAre("start"));
    ASSERT_TRUE(screen.toggle && screen.accept);
    EXPECT_FALSE(screen.toggle->isOn());
    EXPECT_FALSE(Shown(*screen.accept));
    EXPECT_FALSE(screen.accept->interactable());

    Click(screen.accept);
    EXPECT_THAT(raised, ElementsAre("start")) << "a hidden button takes no click";

    Click(screen.toggle);
    EXPECT_TRUE(screen.toggle->isOn());
    EXPECT_TRUE(Shown(*screen.accept));
    Click(screen.toggle);
    EXPECT_FALSE(Shown(*screen.accept));
    EXPECT_FALSE(screen.accept->interactable());

    Click(screen.toggle);
    rt.Step();
    Click(screen.accept);
    EXPECT_THAT(raised, ElementsAre("start", "consented"));
}

TEST_F(UI_GDPRScreenTest, AClickOnALinkLabelOpensItsAddressAndElsewhereNothing) {
    UI_GDPRScreen& screen = Open();
    rt.Step();
    engine::Text* text = screen.hyperlink->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    const std::string body = kConsent;
    // Index 17, in the second word of "Privacy Policy", so a press there has to count for the
    // two-word label; terms comes to 33, the "e" of "Terms", and plain to 38.
    const int privacy = static_cast<int>(body.find("Policy"));
    const int terms = static_cast<int>(body.find("Terms")) + 1;
    const int plain = static_cast<int>(body.find("before"));

    Click(screen.hyperlink, ScreenPointOf(*text, privacy));
    // Pressed between the two links, so a wrong launch would show up as an extra entry in the
    // middle.
    Click(screen.hyperlink, ScreenPointOf(*text, plain));
    Click(screen.hyperlink, ScreenPointOf(*text, terms));
    EXPECT_THAT(launched, ElementsAre(ElementsAre("xdg-open", "https://example.org/privacy"),
                                      ElementsAre("xdg-open", "https://example.org/terms")));
}

TEST(UI_HyperlinkText, OnlyWebAddressesAreHandedToTheOpener) {
    engine::Runtime rt;
    engine::GameObject& go = engine::GameObject::Create("Link");
    auto& link = go.AddComponent<UI_HyperlinkText>();
    std::vector<std::string> opened;
    link.launch = [&](const std::vector<std::string>& argv) {
        opened.push_back(argv.at(1));
        return true;
    };
    // The refused entries cover an option-like string, two other schemes, and a space and a line
    // break inside an otherwise accepted address.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/privacy", true},
        {"http://example.org", true},
        {"--help", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--x", false},
    };
    for (const auto& [url, opens] : cases) {
        SCOPED_TRACE(url);
        EXPECT_EQ(link.OpenLink(url), opens);
    }
    EXPECT_THAT(opened, ElementsAre("https://example.org/privacy", "http://example.org"));
}

}  // namespace
}  // namespace Quillmere

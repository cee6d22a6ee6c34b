#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/boot/ConsentFlow.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "src/consent/UI_GDPRScreen.h"
#include "src/consent/UI_HyperlinkText.h"
#include "tests/content/ScreenFixture.h"

namespace content::test {
namespace {

// The consent screen as the first scene shows it, over an event system that takes the mouse.
class ConsentScreen : public ScreenTest {
protected:
    // The panel is laid out for a phone held either way.
    float uiScale() const {
        return W() > H() ? std::min(W() / 1280.0f, H() / 720.0f) : ScreenTest::uiScale();
    }

    Quillmere::UI_GDPRScreen* screen = nullptr;
    engine::RectTransform* panel = nullptr;
    std::vector<std::vector<std::string>> launched;

    void Open() {
        rt().RegisterScene("Consent", [this](engine::Scene&) {
            engine::GameObject& events = engine::GameObject::Create("EventSystem");
            events.AddComponent<engine::EventSystem>();
            events.AddComponent<engine::StandaloneInputModule>();
            screen = BuildConsentFlow().screen;
        });
        ASSERT_TRUE(rt().LoadScene("Consent"));
        ASSERT_NE(screen, nullptr);
        // What the start-up check does in a GDPR time zone.
        screen->gameObject().SetActive(true);
        // No browser on this machine: the opener cannot start.
        screen->hyperlink->launch = [this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return false;
        };
        panel =
            screen->transform().Find("Panel")->gameObject().GetComponent<engine::RectTransform>();
        ASSERT_NE(panel, nullptr);
        Play(2);
    }

    engine::Text& Label(const char* path) {
        engine::Transform* t = panel->transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return *t->gameObject().GetComponent<engine::Text>();
    }

    // Every text of the panel shows whole inside it, and the panel inside the screen.
    void ExpectNothingClipped() {
        const engine::Rect box = ScreenRect(*panel);
        EXPECT_GE(box.xMin(), 0.0f);
        EXPECT_GE(box.yMin(), 0.0f);
        EXPECT_LE(box.xMax(), static_cast<float>(W()));
        EXPECT_LE(box.yMax(), static_cast<float>(H()));
        for (const char* path :
             {"Title", "ConsentText", "Toggle/Label", "Accept/Text", "Hint", "LinkNotice"}) {
            const engine::Text& text = Label(path);
            if (!text.gameObject().activeInHierarchy()) continue;
            EXPECT_TRUE(ShowsWhole(text, box)) << path;
        }
    }

    // The longest run of the panel's rows in which nothing but paper shows.
    int LongestBlankRun() const {
        const engine::Rect box = ScreenRect(*panel);
        const engine::Color32 paper =
            At(static_cast<int>(box.xMin()) + 3, H() - static_cast<int>(box.yMax()) + 3);
        int longest = 0, run = 0;
        for (int y = static_cast<int>(box.yMin()) + 4; y < static_cast<int>(box.yMax()) - 4; ++y) {
            const engine::Rect row(box.xMin() + 4, static_cast<float>(y), box.width - 8, 1);
            const bool blank = Count(row, [&](engine::Color32 c) {
                                   return std::abs(c.r - paper.r) + std::abs(c.g - paper.g) +
                                              std::abs(c.b - paper.b) >
                                          30;
                               }) == 0;
            run = blank ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        return longest;
    }

    static bool Accent(engine::Color32 c) { return c.g > c.r + 40 && c.g > c.b + 20; }
    static bool LinkBlue(engine::Color32 c) { return c.b > c.r + 60 && c.b > 120; }
};

TEST_P(ConsentScreen, ReadsWholeTicksFromItsLabelAndShowsTheAddressNoBrowserOpened) {
    Open();
    Capture("consent");
    ExpectNothingClipped();
    // Paddings and gaps, but no hole in the panel.
    EXPECT_LT(LongestBlankRun(), static_cast<int>(70 * uiScale())) << "dead space in the panel";
    engine::Transform* boxObject = screen->toggle->transform().Find("Box");
    ASSERT_NE(boxObject, nullptr);
    const engine::Rect box =
        ScreenRect(*boxObject->gameObject().GetComponent<engine::RectTransform>());
    const float boxArea = box.width * box.height;
    EXPECT_EQ(Count(box, Accent), 0) << "no check mark before the player ticks";
    EXPECT_GT(Count(box, [](engine::Color32 c) { return c.r < 60 && c.g < 60 && c.b < 60; }),
              boxArea * 0.15f)
        << "the empty box has a dark border";
    EXPECT_GT(Count(ScreenRect(Label("ConsentText").rectTransform()), LinkBlue),
              60 * uiScale() * uiScale())
        << "the privacy link is coloured as a link";
    EXPECT_FALSE(screen->accept->gameObject().activeInHierarchy());

    // A tap on the label ticks the box, as on a phone.
    Tap(Centre(Label("Toggle/Label").rectTransform()));
    ASSERT_TRUE(screen->toggle->isOn());
    Capture("consent-ticked");
    EXPECT_GT(Count(box, Accent), boxArea * 0.1f) << "the check mark shows";
    ASSERT_TRUE(screen->accept->gameObject().activeInHierarchy());
    const engine::Rect button = ScreenRect(*screen->accept->GetComponent<engine::RectTransform>());
    EXPECT_GT(Count(button, Accent), button.width * button.height * 0.6f) << "the accept button";
    ExpectNothingClipped();

    // A tap on the link: nothing opens it here, so the screen names the address.
    const engine::Text& body = Label("ConsentText");
    const std::string plain = screen->hyperlink->plainText();
    ASSERT_NE(plain.find("privacy policy"), std::string::npos);
    engine::Vector2 link;
    {
        // The link's characters lie where its underline is drawn.
        engine::Transform* underline = body.transform().Find("Underline");
        ASSERT_NE(underline, nullptr) << "the link is underlined";
        link = Centre(*underline->gameObject().GetComponent<engine::RectTransform>());
        link.y += 0.3f * body.fontSize() * uiScale();
    }
    Tap(link);
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0].back(), "https://quillmere.games/arena/privacy");
    const engine::Text& notice = Label("LinkNotice");
    ASSERT_TRUE(notice.gameObject().activeInHierarchy());
    EXPECT_NE(notice.text().find("https://quillmere.games/arena/privacy"), std::string::npos);
    Capture("consent-notice");
    ExpectNothingClipped();
    EXPECT_TRUE(screen->toggle->isOn()) << "the link is not part of the toggle's row";
}

INSTANTIATE_TEST_SUITE_P(Sizes, ConsentScreen, ::testing::ValuesIn(kPlayerSizes), SizeName);

}  // namespace
}  // namespace content::test

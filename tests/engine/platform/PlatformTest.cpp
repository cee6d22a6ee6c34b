/*
 * Feeds hand-made SDL events through SDL's real queue and checks what one Runtime step turns them
 * into in Input, Application and Screen. The fixture gives each test a fresh Runtime with a
 * Platform system; its Push helpers address events to the test window, and the assertions read the
 * engine's state after Step has handled them. Events left over from set-up or a resize are
 * flushed, so that a test starts from an empty queue. The key translation table is checked
 * directly, without a window or a Runtime.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "tests/support/GlTestSupport.h"

using namespace engine;
using glt::GlTest;

namespace {

class PlatformTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // A skip raised in the base SetUp returns from that function alone, so this one has to
        // check for itself before it builds on a window that may not be there.
        if (IsSkipped()) return;
        rt_ = std::make_unique<Runtime>();
        platform_ = &rt_->AddSystem<Platform>();
        // Flushing only empties SDL's own queue. Pumping first brings in what the system still
        // holds; otherwise that would arrive in the middle of the test's first Step.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        // The runtime and its Platform go while the base fixture's window still exists; platform_
        // dangles from here on.
        rt_.reset();
        // Undoes a resize such as the one in ResizingTheWindowUpdatesScreen and drops the events
        // that this causes. googletest runs TearDown after a skipped SetUp too, hence the check of
        // window_.
        if (window_ && (window().width() != 720 || window().height() != 1280)) {
            window().SetSize(720, 1280);
            SDL_PumpEvents();
            SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        }
        GlTest::TearDown();
    }

    // SDL returns 1 only if the event was queued, 0 if a filter dropped it and a negative value on
    // error. ASSERT leaves just this helper: the failure is recorded, but the calling test goes
    // on.
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void PushWindowEvent(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = window().id();
        e.window.event = static_cast<Uint8>(id);
        Push(e);
    }
    // Positions are in window coordinates from the top left, as SDL reports them. The which
    // argument tells a real mouse from SDL_TOUCH_MOUSEID.
    void PushButton(Uint32 type, Uint32 which, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = window().id();
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    // Unlike the mouse, x and y are fractions of the window from 0 to 1. The touch device is the
    // same for each finger, so fingerId alone tells them apart.
    void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        e.tfinger.windowID = window().id();
        Push(e);
    }
    // Only the keycode is filled in; the scancode stays zero, so a key has to be recognised by its
    // keycode.
    void PushKey(Uint32 type, SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = window().id();
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.sym = key;
        Push(e);
    }

    std::unique_ptr<Runtime> rt_;
    // Owned by rt_ and valid only as long as it is.
    Platform* platform_ = nullptr;
};

TEST_F(PlatformTest, MouseIsInPixelsFromTheBottomLeft) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = window().id();
    e.motion.x = 10;
    e.motion.y = 0;
    Push(e);
    rt_->Step();
    // The pointer is scaled from window units to drawable pixels, and y is flipped. In a window
    // 1280 high, y 0 becomes 1279 at scale 1 and 2558 at scale 2.
    const float scale = static_cast<float>(W()) / static_cast<float>(window().width());
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 10 * scale);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, static_cast<float>(window().height() - 1) * scale);
}

TEST_F(PlatformTest, MouseEventsMadeUpFromTouchesAreIgnored) {
    // SDL can send a mouse event for a touch as well. Counting it would report one tap both as a
    // finger and as a click.
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 100, 100);
    rt_->Step();
    EXPECT_FALSE(Input::GetMouseButton(0));

    PushButton(SDL_MOUSEBUTTONDOWN, 0, 100, 100);
    rt_->Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // No motion event came first, so the position must be taken from the button event itself: in a
    // window 1280 high with as many pixels, 1280 - 1 - 100 = 1179.
    EXPECT_FLOAT_EQ(Input::mousePosition().y, static_cast<float>(window().height() - 1 - 100) *
                                                  static_cast<float>(H()) /
                                                  static_cast<float>(window().height()));
    PushButton(SDL_MOUSEBUTTONUP, 0, 100, 100);
    rt_->Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(PlatformTest, WheelAwayFromTheUserScrollsUpEvenWhenTheSystemFlipsIt) {
    for (const Uint32 direction : {Uint32{SDL_MOUSEWHEEL_NORMAL}, Uint32{SDL_MOUSEWHEEL_FLIPPED}}) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.windowID = window().id();
        e.wheel.direction = direction;
        // A flipped system reports the same hand movement with the opposite sign, so -1.5 flipped
        // and 1.5 normal must both give 1.5. The fraction shows that preciseY is used and not the
        // whole-number y, and the second pass shows that the delta does not add up over frames.
        const float sign = direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        e.wheel.preciseY = 1.5f * sign;
        e.wheel.y = direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
        Push(e);
        rt_->Step();
        EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 1.5f) << "direction " << direction;
    }
}

TEST_F(PlatformTest, FingersGetTheLowestFreeSmallIdAndPixelPositions) {
    PushFinger(SDL_FINGERDOWN, 900001, 0.25f, 0.25f);
    PushFinger(SDL_FINGERDOWN, 900002, 0.5f, 0.5f);
    rt_->Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_NEAR(Input::GetTouch(0).position.x, 0.25f * static_cast<float>(W() - 1), 0.01f);
    // SDL measures 0.25 from the top, which is 0.75 from the bottom: with H() at 1280 that is 0.75
    // * 1279 = 959.25.
    EXPECT_NEAR(Input::GetTouch(0).position.y, 0.75f * static_cast<float>(H() - 1), 0.01f);

    PushFinger(SDL_FINGERUP, 900001, 0.25f, 0.25f);
    rt_->Step();
    // A lifted finger stays in the list for one more frame to show its Ended phase; its small id
    // is free for the next finger after that.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    PushFinger(SDL_FINGERDOWN, 900003, 0.1f, 0.9f);
    rt_->Step();
    ASSERT_EQ(Input::touchCount(), 2);
    // Index and id differ here: the finger that stayed down keeps id 1 but moves to index 0, while
    // the new one comes last and takes the freed id 0.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(platform_->activeFingerCount(), 2);
}

TEST_F(PlatformTest, KeysArriveOnceAndRepeatsAreDropped) {
    PushKey(SDL_KEYDOWN, SDLK_SPACE);
    rt_->Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    // Counted as a new press, the repeat would make GetKeyDown true again in a frame where the key
    // is merely held.
    PushKey(SDL_KEYDOWN, SDLK_SPACE, true);
    rt_->Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    PushKey(SDL_KEYUP, SDLK_SPACE);
    rt_->Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
}

TEST_F(PlatformTest, TypedTextAndEditingKeysReachInputString) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = window().id();
    std::snprintf(e.text.text, sizeof e.text.text, "%s", "h\xC3\xA9");
    Push(e);
    PushKey(SDL_KEYDOWN, SDLK_BACKSPACE);
    PushKey(SDL_KEYDOWN, SDLK_BACKSPACE, true);
    PushKey(SDL_KEYUP, SDLK_BACKSPACE);
    PushKey(SDL_KEYDOWN, SDLK_RETURN);
    PushKey(SDL_KEYDOWN, SDLK_RETURN, true);
    rt_->Step();
    // One step collects everything in order: the typed h and the two-byte é, a backspace for the
    // press and another for its repeat, then a single newline, because a repeated Return adds
    // nothing.
    EXPECT_EQ(Input::inputString(), "h\xC3\xA9\b\b\n");
}

TEST(PlatformKeys, SdlKeycodesMapOntoEngineKeys) {
    // The last two entries are keys that translate to None instead of to some neighbouring key.
    const std::pair<SDL_Keycode, KeyCode> cases[] = {
        {SDLK_a, KeyCode::A},
        {SDLK_z, KeyCode::Z},
        {SDLK_0, KeyCode::Alpha0},
        {SDLK_9, KeyCode::Alpha9},
        {SDLK_F1, KeyCode::F1},
        {SDLK_F12, KeyCode::F12},
        {SDLK_RETURN, KeyCode::Return},
        {SDLK_KP_ENTER, KeyCode::KeypadEnter},
        {SDLK_BACKSPACE, KeyCode::Backspace},
        {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_UP, KeyCode::UpArrow},
        {SDLK_LSHIFT, KeyCode::LeftShift},
        {SDLK_RALT, KeyCode::RightAlt},
        {SDLK_PAGEDOWN, KeyCode::PageDown},
        {SDLK_CAPSLOCK, KeyCode::None},
        {SDLK_F13, KeyCode::None},
    };
    for (const auto& [sdl, key] : cases)
        EXPECT_EQ(Platform::TranslateKey(sdl), key) << SDL_GetKeyName(sdl);
}

TEST_F(PlatformTest, WindowEventsReachTheApplication) {
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    rt_->Step();
    EXPECT_FALSE(Application::isFocused());
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    rt_->Step();
    EXPECT_TRUE(Application::isFocused());

    int pauses = 0;
    // The listener holds a reference to a local variable, so it is removed again before the test
    // ends.
    const auto listener = Application::pauseChanged().AddListener([&](bool) { ++pauses; });
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    rt_->Step();
    EXPECT_TRUE(Application::isPaused());
    // A restore that follows a maximise, not a minimise, is no resume.
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    rt_->Step();
    EXPECT_FALSE(Application::isPaused());
    // One change for the minimise and one for the first restore; a third would mean that the
    // second restore was announced as well.
    EXPECT_EQ(pauses, 2);
    Application::pauseChanged().RemoveListener(listener);

    EXPECT_FALSE(Application::quitRequested());
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    rt_->Step();
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(Application::exitCode(), 0);
}

TEST_F(PlatformTest, QuitEventAsksTheAppToQuit) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    Push(e);
    rt_->Step();
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(PlatformTest, ResizingTheWindowUpdatesScreen) {
    window().SetSize(400, 600);
    // No event is pushed by hand: Step has to pick up the new size on its own.
    rt_->Step();
    EXPECT_EQ(Screen::width(), window().drawableWidth());
    EXPECT_EQ(Screen::height(), window().drawableHeight());
    EXPECT_EQ(Screen::width(), 400 * W() / window().width());
    // Rules out that Screen agrees with the window merely because neither of them changed.
    EXPECT_NE(Screen::height(), 1280);
}

}  // namespace

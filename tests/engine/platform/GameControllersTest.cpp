/*
 * Feeds SDL virtual joysticks into the platform layer and checks what game code reads through
 * Input. The fixture owns the runtime and the opened pads. Axis and Button change a virtual
 * device, the next runtime step lets the platform pick the change up, and only then do the tests
 * query Input. Plugging, unplugging and hand-made SDL device events follow the same path.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"

using namespace engine;

namespace {

// Controllers are SDL's virtual joysticks with the standard controller layout, so every button and
// axis of the controller enum is there under its own number.
class GameControllerTest : public ::testing::Test {
protected:
    // The instance id stays with a device for as long as it is attached, while device indices
    // shift when another one goes. That is why the id is kept here and the index is looked up when
    // needed.
    struct Pad {
        SDL_Joystick* joystick = nullptr;
        SDL_JoystickID id = -1;
    };

    void SetUp() override {
        // Input and application state is reached through static calls, so what an earlier test
        // left behind is cleared first.
        Application::ResetForTests();
        // A window left without focus would make SDL drop controller presses.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        StartPlatform();
        // A machine where controllers cannot start skips these tests instead of failing them.
        // TearDown still runs, with no pads to close.
        if (!platform_->gameControllers().available())
            GTEST_SKIP() << "SDL cannot start game controllers here: " << SDL_GetError();
    }
    void TearDown() override {
        for (const Pad& pad : pads_) {
            // Does nothing for a pad the test has already detached, but the handle from
            // SDL_JoystickOpen still has to be closed. Both happen before the runtime goes, while
            // the platform still keeps SDL's joystick system up.
            Unplug(pad);
            SDL_JoystickClose(pad.joystick);
        }
        pads_.clear();
        rt_.reset();
        SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
    }

    void StartPlatform() {
        // Destroys the old runtime first. The assignment below alone would build the new one while
        // the old one was still alive.
        rt_.reset();
        rt_ = std::make_unique<Runtime>();
        platform_ = &rt_->AddSystem<Platform>();
    }

    // Attached, but not seen by the platform before the next frame.
    Pad Attach() {
        // The two MAX values are the sizes of SDL's enums, so an enum value serves directly as the
        // axis or button index. The final 0 means no hats.
        const int index =
            SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                      SDL_CONTROLLER_BUTTON_MAX, 0);
        EXPECT_GE(index, 0) << SDL_GetError();
        // EXPECT is used in this helper because ASSERT cannot return from a function with a
        // result. On failure the caller gets a pad with a null joystick and has to check it.
        if (index < 0) return {};
        const Pad pad{SDL_JoystickOpen(index), SDL_JoystickGetDeviceInstanceID(index)};
        EXPECT_NE(pad.joystick, nullptr) << SDL_GetError();
        if (pad.joystick) pads_.push_back(pad);
        return pad;
    }
    // Attaches a pad and steps once, so the platform has opened it on return. The count is taken
    // before the step and must grow by exactly one.
    Pad Plug() {
        const Pad pad = Attach();
        const int before = platform_->gameControllers().count();
        rt_->Step();
        EXPECT_EQ(platform_->gameControllers().count(), before + 1);
        return pad;
    }
    // SDL detaches by device index, so the index is searched by instance id. An id that is no
    // longer attached matches nothing, which makes a second call harmless.
    static void Unplug(const Pad& pad) {
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == pad.id) SDL_JoystickDetachVirtual(i);
        }
    }
    // Input shows the new value only after a step. A failed ASSERT in here leaves this helper, not
    // the test that called it.
    static void Axis(const Pad& pad, SDL_GameControllerAxis axis, Sint16 value) {
        ASSERT_EQ(SDL_JoystickSetVirtualAxis(pad.joystick, axis, value), 0) << SDL_GetError();
    }
    static void Button(const Pad& pad, SDL_GameControllerButton button, bool pressed) {
        ASSERT_EQ(SDL_JoystickSetVirtualButton(pad.joystick, button, pressed ? 1 : 0), 0)
            << SDL_GetError();
    }
    // Counts each code from JoystickButton0 up to the end of the enum as a pad key, so pad codes
    // must stay last in KeyCode.
    static bool AnyPadKey() {
        for (int k = static_cast<int>(KeyCode::JoystickButton0); k < kKeyCodeCount; ++k) {
            if (Input::GetKey(static_cast<KeyCode>(k))) return true;
        }
        return false;
    }

    std::unique_ptr<Runtime> rt_;
    // Owned by the runtime, so it is valid only until rt_ is reset. StartPlatform sets it again.
    Platform* platform_ = nullptr;
    std::vector<Pad> pads_;
};

TEST_F(GameControllerTest, LeftStickFeedsTheAxesWithUpPositive) {
    const Pad pad = Plug();
    ASSERT_NE(pad.joystick, nullptr);
    struct Case {
        SDL_GameControllerAxis axis;
        Sint16 value;
        const char* name;
        int sign;
    };
    // SDL's vertical axis grows downwards, so -32768 is stick up and must read as +1. The right
    // stick at full travel must leave both axes at zero.
    const Case cases[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 32767, "Horizontal", 1},
        {SDL_CONTROLLER_AXIS_LEFTX, -32768, "Horizontal", -1},
        {SDL_CONTROLLER_AXIS_LEFTY, -32768, "Vertical", 1},
        {SDL_CONTROLLER_AXIS_LEFTY, 32767, "Vertical", -1},
        {SDL_CONTROLLER_AXIS_RIGHTX, 32767, "Horizontal", 0},
        {SDL_CONTROLLER_AXIS_RIGHTY, 32767, "Vertical", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " from axis " + std::to_string(c.axis) + " at " +
                     std::to_string(c.value));
        Axis(pad, c.axis, c.value);
        rt_->Step();
        // Cases with sign 0 get no tolerance at all, while a full deflection may be off by 0.1.
        EXPECT_NEAR(Input::GetAxis(c.name), static_cast<float>(c.sign), c.sign == 0 ? 0.0f : 0.1f);
        // Centred again before the next case, which would otherwise start with this value still
        // applied.
        Axis(pad, c.axis, 0);
        rt_->Step();
        EXPECT_EQ(Input::GetAxisRaw(c.name), 0.0f);
    }
}

TEST_F(GameControllerTest, DpadReadsWholeStepsAndWinsOverTheStickWhileHeld) {
    const Pad pad = Plug();
    ASSERT_NE(pad.joystick, nullptr);
    Button(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    rt_->Step();
    // The plain and the raw axis both read the full step in the first frame, so the d-pad does not
    // ramp up.
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), -1.0f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);

    // Half up on the stick: the held d-pad still decides, and the stick is back once it lets go.
    Axis(pad, SDL_CONTROLLER_AXIS_LEFTY, -16384);
    Button(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    rt_->Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);

    Button(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    Button(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    rt_->Step();
    // The stick still holds -16384, half of its travel. The reading has to come back between 0.3
    // and 0.5, without the stick being moved again.
    EXPECT_GT(Input::GetAxisRaw("Vertical"), 0.3f);
    EXPECT_LT(Input::GetAxisRaw("Vertical"), 0.5f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
}

TEST_F(GameControllerTest, ButtonsBecomePadKeysAndOnlyAAndBSubmitAndCancel) {
    const Pad pad = Plug();
    ASSERT_NE(pad.joystick, nullptr);
    struct Case {
        SDL_GameControllerButton button;
        KeyCode key;
        const char* virtualButton;  // what else it reads as, if anything
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_A, KeyCode::JoystickButton0, "Submit"},
        {SDL_CONTROLLER_BUTTON_B, KeyCode::JoystickButton1, "Cancel"},
        {SDL_CONTROLLER_BUTTON_X, KeyCode::JoystickButton2, nullptr},
        {SDL_CONTROLLER_BUTTON_Y, KeyCode::JoystickButton3, nullptr},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, KeyCode::JoystickButton4, nullptr},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, KeyCode::JoystickButton5, nullptr},
        {SDL_CONTROLLER_BUTTON_BACK, KeyCode::JoystickButton6, nullptr},
        {SDL_CONTROLLER_BUTTON_START, KeyCode::JoystickButton7, nullptr},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, KeyCode::JoystickButton8, nullptr},
        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, KeyCode::JoystickButton9, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GameControllerGetStringForButton(c.button));
        // Gives the expected answer for a virtual button: true for "Submit" in the row for A and
        // for "Cancel" in the row for B, false for rows with no name.
        const auto reads = [&](const char* name) {
            return c.virtualButton && std::string(c.virtualButton) == name;
        };
        Button(pad, c.button, true);
        rt_->Step();
        EXPECT_TRUE(Input::GetKeyDown(c.key));
        EXPECT_EQ(Input::GetButtonDown("Submit"), reads("Submit"));
        EXPECT_EQ(Input::GetButtonDown("Cancel"), reads("Cancel"));

        // Without a new event the key stays held, but the down edge must last one frame only.
        rt_->Step();
        EXPECT_TRUE(Input::GetKey(c.key));
        EXPECT_FALSE(Input::GetKeyDown(c.key));
        EXPECT_EQ(Input::GetButton("Submit"), reads("Submit"));
        EXPECT_FALSE(Input::GetButtonDown("Submit"));
        EXPECT_FALSE(Input::GetButtonDown("Cancel"));

        // Checks the release edge and also leaves the pad with nothing pressed for the next row.
        Button(pad, c.button, false);
        rt_->Step();
        EXPECT_TRUE(Input::GetKeyUp(c.key));
        EXPECT_EQ(Input::GetButtonUp("Submit"), reads("Submit"));
        EXPECT_EQ(Input::GetButtonUp("Cancel"), reads("Cancel"));
    }

    // Buttons the engine has no code for press nothing.
    Button(pad, SDL_CONTROLLER_BUTTON_MISC1, true);
    Button(pad, SDL_CONTROLLER_BUTTON_PADDLE1, true);
    // Both extra buttons are down during this step, and the scan over the pad codes must still
    // find none pressed.
    rt_->Step();
    EXPECT_FALSE(AnyPadKey());
}

TEST_F(GameControllerTest, UnpluggingReleasesWhatThePadHeld) {
    // SDL lets go of a virtual pad's buttons before it reports the removal; a real device that is
    // yanked out may not, so the removal alone has to release everything.
    for (const bool releasesFirst : {true, false}) {
        SCOPED_TRACE(releasesFirst ? "detached" : "removal without releases");
        // Each round has its own pad, and the count must be back at zero before the next one.
        const Pad pad = Plug();
        ASSERT_NE(pad.joystick, nullptr);
        Button(pad, SDL_CONTROLLER_BUTTON_A, true);
        Button(pad, SDL_CONTROLLER_BUTTON_B, true);
        Button(pad, SDL_CONTROLLER_BUTTON_DPAD_UP, true);
        Axis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
        rt_->Step();
        ASSERT_TRUE(Input::GetButton("Submit"));
        ASSERT_TRUE(Input::GetButton("Cancel"));
        ASSERT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);

        if (releasesFirst) {
            Unplug(pad);
        } else {
            SDL_Event e{};
            e.type = SDL_CONTROLLERDEVICEREMOVED;
            // For a removal, SDL's field holds the instance id. The virtual pad itself stays
            // attached with its buttons down, so only the platform's handling of this event can
            // release them.
            e.cdevice.which = pad.id;
            ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        }
        rt_->Step();
        EXPECT_EQ(platform_->gameControllers().count(), 0);
        // The loss must look like an ordinary release, with an up edge in this frame, so that code
        // waiting for one is not left hanging.
        EXPECT_TRUE(Input::GetButtonUp("Submit"));
        EXPECT_TRUE(Input::GetButtonUp("Cancel"));
        EXPECT_FALSE(AnyPadKey());
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
        EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
        // Detaches the pad in the round that only pushed an event. In the other round it is
        // already gone and nothing happens.
        Unplug(pad);
    }
}

TEST_F(GameControllerTest, SeveralPadsShareTheAxesAndKeys) {
    const Pad first = Plug();
    const Pad second = Plug();
    ASSERT_NE(first.joystick, nullptr);
    ASSERT_NE(second.joystick, nullptr);

    Button(first, SDL_CONTROLLER_BUTTON_A, true);
    Button(second, SDL_CONTROLLER_BUTTON_A, true);
    Axis(first, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    rt_->Step();
    // A resting pad's drift is no reason to centre the other one's stick.
    Axis(second, SDL_CONTROLLER_AXIS_LEFTX, 1000);
    // 1000 of 32767 is about 3 percent of the travel. It arrives later than the first pad's full
    // deflection, so simply taking the latest value would lose that deflection.
    rt_->Step();
    EXPECT_GT(Input::GetAxis("Horizontal"), 0.9f);
    EXPECT_TRUE(Input::GetButton("Submit"));

    Unplug(first);
    rt_->Step();
    EXPECT_EQ(platform_->gameControllers().count(), 1);
    // The first pad left with A down, but the second still holds it. Submit therefore stays
    // pressed without an up edge until the last holder lets go.
    EXPECT_TRUE(Input::GetButton("Submit"));
    EXPECT_FALSE(Input::GetButtonUp("Submit"));
    // The second stick still rests at 1000, and a deflection that small has to read as exactly
    // zero.
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);

    Button(second, SDL_CONTROLLER_BUTTON_A, false);
    rt_->Step();
    EXPECT_TRUE(Input::GetButtonUp("Submit"));
}

TEST_F(GameControllerTest, PadsPresentAtStartOpenAndARepeatedReportOpensNothingMore) {
    rt_.reset();
    // With the runtime gone nothing keeps SDL's joystick system up, so the test takes its own
    // reference before it attaches a pad. SDL counts these references, and the one taken here is
    // given back at the end of the test.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    const Pad pad = Attach();
    StartPlatform();
    rt_->Step();
    EXPECT_EQ(platform_->gameControllers().count(), 1);

    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) != pad.id) continue;
        SDL_Event e{};
        e.type = SDL_CONTROLLERDEVICEADDED;
        // For an added device the same field holds the device index, unlike the removal below,
        // which takes the instance id.
        e.cdevice.which = i;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    rt_->Step();
    EXPECT_EQ(platform_->gameControllers().count(), 1);

    if (pad.joystick) {
        Button(pad, SDL_CONTROLLER_BUTTON_B, true);
        rt_->Step();
        // The pad has to work after the repeated report as well, and a single removal must then
        // bring the count to zero and release Cancel.
        EXPECT_TRUE(Input::GetButtonDown("Cancel"));
        SDL_Event e{};
        e.type = SDL_CONTROLLERDEVICEREMOVED;
        e.cdevice.which = pad.id;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        rt_->Step();
        EXPECT_EQ(platform_->gameControllers().count(), 0);
        EXPECT_FALSE(Input::GetButton("Cancel"));
    }
    // The platform's own reference keeps the joystick system up until the fixture is done with it.
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

}  // namespace

/*
 * Turns SDL game controller events into joystick keys and the Horizontal and Vertical axes,
 * merging the connected pads into one input. Handle is the entry point: device events open or
 * close pads, and input events update the state kept for each pad. Buttons then go through
 * SetButton, which counts the pads holding them, while sticks and d-pads go through SendAxes,
 * which picks the strongest value. InputSource hears only of changes in the merged result.
 */
#include "engine/platform/GameControllers.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/input/InputSource.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

// Indexed by axis number, as are a pad's stick and sent_: 0 is horizontal, 1 is vertical.
constexpr const char* kAxisNames[2] = {"Horizontal", "Vertical"};

// Relies on the joystick key codes being consecutive: n = 3 gives the code three above
// JoystickButton0.
KeyCode JoystickButton(int n) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::JoystickButton0) + n);
}

float Normalised(Sint16 value) {
    // SDL's range is one step longer below zero than above.
    return Mathf::Clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
}

}  // namespace

GameControllers::GameControllers() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Debug::LogWarning(std::string("GameControllers: no game controller support: ") +
                          SDL_GetError());
        return;
    }
    available_ = true;
    pads_.reserve(4);
}

GameControllers::~GameControllers() {
    if (!available_) return;
    // The handles are closed while the subsystem is still running. No key releases or axis values
    // are sent from here.
    for (const Pad& pad : pads_)
        SDL_GameControllerClose(pad.handle);
    pads_.clear();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Buttons without a number here give None, which Handle ignores. Handle takes the d-pad as axes
// before it gets this far.
KeyCode GameControllers::TranslateButton(int sdl) {
    switch (sdl) {
        case SDL_CONTROLLER_BUTTON_A:
            return JoystickButton(0);
        case SDL_CONTROLLER_BUTTON_B:
            return JoystickButton(1);
        case SDL_CONTROLLER_BUTTON_X:
            return JoystickButton(2);
        case SDL_CONTROLLER_BUTTON_Y:
            return JoystickButton(3);
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return JoystickButton(4);
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return JoystickButton(5);
        case SDL_CONTROLLER_BUTTON_BACK:
            return JoystickButton(6);
        case SDL_CONTROLLER_BUTTON_START:
            return JoystickButton(7);
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return JoystickButton(8);
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return JoystickButton(9);
        default:
            return KeyCode::None;
    }
}

void GameControllers::Handle(const SDL_Event& event) {
    if (!available_) return;
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // For this event `which` is a device index; in the other events handled here it is the
            // instance id, which is why Open looks the id up and stores it.
            Open(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            Close(event.cdevice.which);
            break;
        case SDL_CONTROLLERAXISMOTION: {
            Pad* pad = Find(event.caxis.which);
            if (!pad) break;
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                pad->stick[0] = Normalised(event.caxis.value);
            } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                // SDL's y grows downwards.
                pad->stick[1] = -Normalised(event.caxis.value);
            } else {
                // Other axes, such as the triggers and the right stick, change nothing, so there
                // is nothing to send.
                break;
            }
            SendAxes();
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            Pad* pad = Find(event.cbutton.which);
            if (!pad) break;
            const bool pressed = event.type == SDL_CONTROLLERBUTTONDOWN;
            switch (event.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_DPAD_UP:
                    pad->dpad[kUp] = pressed;
                    SendAxes();
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
                    pad->dpad[kDown] = pressed;
                    SendAxes();
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
                    pad->dpad[kLeft] = pressed;
                    SendAxes();
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
                    pad->dpad[kRight] = pressed;
                    SendAxes();
                    break;
                default: {
                    const KeyCode key = TranslateButton(event.cbutton.button);
                    if (key == KeyCode::None) break;
                    // Turns the key back into its offset from JoystickButton0, 0 to 9, which
                    // indexes both held and holders_.
                    SetButton(*pad,
                              static_cast<int>(key) - static_cast<int>(KeyCode::JoystickButton0),
                              pressed);
                    break;
                }
            }
            break;
        }
        default:
            break;
    }
}

void GameControllers::Open(int deviceIndex) {
    SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex);
    if (!handle) {
        Debug::LogWarning("GameControllers: controller " + std::to_string(deviceIndex) +
                          " could not be opened: " + SDL_GetError());
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle));
    // SDL reports controllers present at start-up as added too; opening one twice only counted
    // another reference to it.
    if (Find(id)) {
        SDL_GameControllerClose(handle);
        return;
    }
    Pad& pad = pads_.emplace_back();
    pad.handle = handle;
    pad.id = id;
}

void GameControllers::Close(std::int32_t id) {
    Pad* pad = Find(id);
    if (!pad) return;
    // Releasing every button first takes this pad's share out of holders_; otherwise a key held
    // while unplugging would stay down. Buttons that are not held return at once.
    for (int b = 0; b < kButtonCount; ++b)
        SetButton(*pad, b, false);
    SDL_GameControllerClose(pad->handle);
    // The pad's index is its offset from the start of the vector. The pointer must not be used
    // after the erase.
    pads_.erase(pads_.begin() + (pad - pads_.data()));
    // Sent after the erase so that the removed pad no longer counts; if it was the last one, both
    // axes return to 0.
    SendAxes();
}

// The pointer is good only until pads_ next grows or shrinks.
GameControllers::Pad* GameControllers::Find(std::int32_t id) {
    for (Pad& pad : pads_) {
        if (pad.id == id) return &pad;
    }
    return nullptr;
}

void GameControllers::SetButton(Pad& pad, int button, bool pressed) {
    bool& held = pad.held[static_cast<std::size_t>(button)];
    // Ignoring a repeated state means a pad counts at most once among a button's holders.
    if (held == pressed) return;
    held = pressed;
    int& holders = holders_[static_cast<std::size_t>(button)];
    // If two pads press the same button, the count goes 1, 2 and the key is pressed only at 1; as
    // they let go it goes 1, 0 and the key is released only at 0.
    holders += pressed ? 1 : -1;
    // Another controller holding the same button keeps it held.
    if (pressed && holders == 1) InputSource::PressKey(JoystickButton(button));
    if (!pressed && holders == 0) InputSource::ReleaseKey(JoystickButton(button));
}

// A d-pad direction overrides the stick: left alone gives -1 whatever the stick says. Left and
// right together cancel out, and the stick's value is used.
float GameControllers::AxisOf(const Pad& pad, int axis) {
    const bool negative = pad.dpad[axis == 0 ? kLeft : kDown];
    const bool positive = pad.dpad[axis == 0 ? kRight : kUp];
    if (negative != positive) return positive ? 1.0f : -1.0f;
    return pad.stick[static_cast<std::size_t>(axis)];
}

void GameControllers::SendAxes() {
    for (int axis = 0; axis < 2; ++axis) {
        float value = 0.0f;
        for (const Pad& pad : pads_) {
            const float v = AxisOf(pad, axis);
            // The value furthest from zero wins with its sign kept, so 0.5 and -0.8 give -0.8. On
            // a tie, such as 0.5 and -0.5, the pad earlier in the list wins.
            if (Mathf::Abs(v) > Mathf::Abs(value)) value = v;
        }
        float& sent = sent_[static_cast<std::size_t>(axis)];
        if (value == sent) continue;
        sent = value;
        InputSource::SetAxis(kAxisNames[axis], value);
    }
}

}  // namespace engine

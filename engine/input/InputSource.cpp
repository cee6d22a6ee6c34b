/*
 * Turns platform calls into InputEvent records and queues them on the current runtime's
 * InputSystem, which is added on first use. Mouse buttons, keys and axis names are checked
 * beforehand; a refused one is logged and queues nothing. Typed text and the two device flags do
 * not pass through Send: text goes to AddText, and the flags are written directly.
 */
#include "engine/input/InputSource.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/input/VirtualInput.h"
#include "engine/input/internal/InputSystem.h"

namespace engine {
namespace {

using Kind = InputEvent::Kind;

InputSystem& System() {
    return Runtime::Current().GetOrAddSystem<InputSystem>();
}

void Send(Kind kind, int id, Vector2 value = Vector2::zero, TouchType type = TouchType::Direct) {
    // The braces fill InputEvent in declaration order, so reordering its fields means changing
    // this line as well.
    System().Enqueue({kind, id, value, type});
}

bool CheckButton(int button) {
    if (button >= 0 && button < InputSystem::kMouseButtonCount) return true;
    Debug::LogError("InputSource: mouse button " + std::to_string(button) +
                    " does not exist; buttons are 0 to " +
                    std::to_string(InputSystem::kMouseButtonCount - 1));
    return false;
}

bool CheckKey(KeyCode key) {
    const int k = static_cast<int>(key);
    // Code 0 is refused, and kKeyCodeCount itself is already one past the last accepted code.
    if (k > 0 && k < kKeyCodeCount) return true;
    Debug::LogError("InputSource: key code " + std::to_string(k) + " is not a key");
    return false;
}

}  // namespace

void InputSource::BeginTouch(int fingerId, Vector2 position, TouchType type) {
    Send(Kind::TouchBegin, fingerId, position, type);
}

void InputSource::MoveTouch(int fingerId, Vector2 position) {
    Send(Kind::TouchMove, fingerId, position);
}

void InputSource::EndTouch(int fingerId, Vector2 position) {
    Send(Kind::TouchEnd, fingerId, position);
}

void InputSource::CancelTouch(int fingerId) {
    // No position is passed, so the event's value is zero and does not say where the finger was.
    Send(Kind::TouchCancel, fingerId);
}

void InputSource::MoveMouse(Vector2 position) {
    Send(Kind::MouseMove, 0, position);
}

void InputSource::PressMouseButton(int button) {
    if (CheckButton(button)) Send(Kind::MouseDown, button);
}

void InputSource::ReleaseMouseButton(int button) {
    if (CheckButton(button)) Send(Kind::MouseUp, button);
}

void InputSource::Scroll(Vector2 delta) {
    Send(Kind::Scroll, 0, delta);
}

void InputSource::PressKey(KeyCode key) {
    if (CheckKey(key)) Send(Kind::KeyDown, static_cast<int>(key));
}

void InputSource::ReleaseKey(KeyCode key) {
    if (CheckKey(key)) Send(Kind::KeyUp, static_cast<int>(key));
}

void InputSource::TypeText(std::string_view utf8) {
    System().AddText(utf8);
}

void InputSource::SetAxis(std::string_view axisName, float value) {
    const int index = VirtualInput::IndexOf(axisName);
    // An unknown name gives a negative index, so that test must come before At. A known name that
    // is not analog is refused with the same message.
    if (index < 0 || !VirtualInput::At(index).analog) {
        Debug::LogError("InputSource: \"" + std::string(axisName) +
                        "\" is not an analog axis; sticks feed Horizontal and Vertical");
        return;
    }
    // The stick's value travels in x, and id holds the virtual input index instead of a key or
    // finger.
    Send(Kind::Axis, index, Vector2(value, 0.0f));
}

void InputSource::SetMousePresent(bool present) {
    // Not queued, so readers see it at once; from then on it overrides the platform default in
    // Input::mousePresent, even when false.
    System().mousePresent = present;
}

void InputSource::SetTouchSupported(bool supported) {
    System().touchSupported = supported;
}

}  // namespace engine

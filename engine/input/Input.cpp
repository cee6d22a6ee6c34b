/*
 * Answers static input queries by forwarding them to the current runtime's InputSystem. Getters go
 * through Reader, which may return null, and then fall back to a resting or default value. The two
 * setters go through Writer, which adds the system when it is absent. Named queries first turn
 * their name into an index with Lookup, so a wrong name is reported even when there is no system
 * to ask.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cassert>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/input/VirtualInput.h"
#include "engine/input/internal/InputSystem.h"

namespace engine {
namespace {

// Reads never add the system: a reader may run inside another system's callback, while the
// runtime walks its systems.
const InputSystem* Reader() {
    // Either the runtime or its system can be absent; both come out as null, so callers need a
    // single check.
    const Runtime* rt = Runtime::TryCurrent();
    return rt ? rt->GetSystem<InputSystem>() : nullptr;
}

// Adding a system changes what the runtime walks, so the setters must not make the first use of it
// from inside another system's callback.
InputSystem& Writer() {
    return Runtime::Current().GetOrAddSystem<InputSystem>();
}

// A misspelt name is a programmer error that would otherwise read as "nothing pressed" forever;
// once is enough to find it.
int Lookup(std::string_view name) {
    const int index = VirtualInput::IndexOf(name);
    if (index >= 0) return index;
    // Shared by all named queries: a wrong name passed to GetAxis and later to GetButton is logged
    // once.
    static std::vector<std::string> reported;
    if (std::find(reported.begin(), reported.end(), name) == reported.end()) {
        reported.emplace_back(name);
        Debug::LogError("Input: no axis or button is named \"" + std::string(name) +
                        "\"; known are Horizontal, Vertical, Submit and Cancel");
    }
    return -1;
}

}  // namespace

int Input::touchCount() {
    const InputSystem* s = Reader();
    return s ? s->touchCount() : 0;
}

Touch Input::GetTouch(int index) {
    const InputSystem* s = Reader();
    // The null test has to come first, since the last term dereferences s. With two touches,
    // indices 0 and 1 pass and 2 does not.
    const bool valid = s && index >= 0 && index < s->touchCount();
    assert(valid && "Input::GetTouch: index must be at least 0 and below Input::touchCount()");
    // Where NDEBUG removes the assert, a bad index still ends here and yields a default Touch.
    return valid ? s->touch(index) : Touch{};
}

bool Input::touchSupported() {
    const InputSystem* s = Reader();
    // The first test asks whether a value was set, the dereference reads it: an explicit false
    // wins over the platform's answer.
    return s && s->touchSupported ? *s->touchSupported : Application::isMobilePlatform();
}

bool Input::multiTouchEnabled() {
    const InputSystem* s = Reader();
    return s ? s->multiTouchEnabled : true;
}

void Input::SetMultiTouchEnabled(bool enabled) {
    Writer().multiTouchEnabled = enabled;
}

bool Input::simulateMouseWithTouches() {
    const InputSystem* s = Reader();
    return s ? s->simulateMouseWithTouches : true;
}

void Input::SetSimulateMouseWithTouches(bool enabled) {
    Writer().simulateMouseWithTouches = enabled;
}

bool Input::mousePresent() {
    const InputSystem* s = Reader();
    // Unset falls back the opposite way from touchSupported: a mouse is assumed everywhere except
    // on mobile platforms.
    return s && s->mousePresent ? *s->mousePresent : !Application::isMobilePlatform();
}

Vector2 Input::mousePosition() {
    const InputSystem* s = Reader();
    return s ? s->mousePosition() : Vector2::zero;
}

Vector2 Input::mouseScrollDelta() {
    const InputSystem* s = Reader();
    return s ? s->mouseScrollDelta() : Vector2::zero;
}

bool Input::GetMouseButton(int button) {
    const InputSystem* s = Reader();
    return s && s->mouseButton(button);
}

bool Input::GetMouseButtonDown(int button) {
    const InputSystem* s = Reader();
    return s && s->mouseButtonDown(button);
}

bool Input::GetMouseButtonUp(int button) {
    const InputSystem* s = Reader();
    return s && s->mouseButtonUp(button);
}

float Input::GetAxis(std::string_view axisName) {
    const int i = Lookup(axisName);
    const InputSystem* s = Reader();
    // Lookup returns -1 for an unknown name, so the index is tested before it reaches the system.
    return s && i >= 0 ? s->axis(i) : 0.0f;
}

float Input::GetAxisRaw(std::string_view axisName) {
    const int i = Lookup(axisName);
    const InputSystem* s = Reader();
    return s && i >= 0 ? s->axisRaw(i) : 0.0f;
}

float Input::GetStickAxis(std::string_view axisName) {
    const int i = Lookup(axisName);
    const InputSystem* s = Reader();
    return s && i >= 0 ? s->stickAxis(i) : 0.0f;
}

bool Input::GetButton(std::string_view buttonName) {
    // Axes and buttons share one index table, so an axis name such as "Horizontal" is accepted
    // here too.
    const int i = Lookup(buttonName);
    const InputSystem* s = Reader();
    return s && i >= 0 && s->button(i);
}

bool Input::GetButtonDown(std::string_view buttonName) {
    const int i = Lookup(buttonName);
    const InputSystem* s = Reader();
    return s && i >= 0 && s->buttonDown(i);
}

bool Input::GetButtonUp(std::string_view buttonName) {
    const int i = Lookup(buttonName);
    const InputSystem* s = Reader();
    return s && i >= 0 && s->buttonUp(i);
}

const std::string& Input::inputString() {
    // The result is a reference, so the fallback must be an object that outlives the call.
    static const std::string empty;
    const InputSystem* s = Reader();
    return s ? s->inputString() : empty;
}

bool Input::GetKey(KeyCode key) {
    const InputSystem* s = Reader();
    return s && s->key(key);
}

bool Input::GetKeyDown(KeyCode key) {
    const InputSystem* s = Reader();
    return s && s->keyDown(key);
}

bool Input::GetKeyUp(KeyCode key) {
    const InputSystem* s = Reader();
    return s && s->keyUp(key);
}

}  // namespace engine

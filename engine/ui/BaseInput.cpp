/*
 * Forwards each query unchanged to the static Input functions and keeps no state, so a subclass
 * can override some of the virtual methods and inherit the engine's behaviour for the others.
 */
#include "engine/ui/BaseInput.h"

#include "engine/input/Input.h"

namespace engine {

bool BaseInput::mousePresent() const {
    return Input::mousePresent();
}
Vector2 BaseInput::mousePosition() const {
    return Input::mousePosition();
}
Vector2 BaseInput::mouseScrollDelta() const {
    return Input::mouseScrollDelta();
}
bool BaseInput::GetMouseButton(int button) const {
    return Input::GetMouseButton(button);
}
bool BaseInput::GetMouseButtonDown(int button) const {
    return Input::GetMouseButtonDown(button);
}
bool BaseInput::GetMouseButtonUp(int button) const {
    return Input::GetMouseButtonUp(button);
}
bool BaseInput::touchSupported() const {
    return Input::touchSupported();
}
int BaseInput::touchCount() const {
    return Input::touchCount();
}
// The index is not checked here, so what happens outside 0 to touchCount() - 1 is decided by
// Input.
Touch BaseInput::GetTouch(int index) const {
    return Input::GetTouch(index);
}
float BaseInput::GetAxisRaw(std::string_view axisName) const {
    return Input::GetAxisRaw(axisName);
}
bool BaseInput::GetButtonDown(std::string_view buttonName) const {
    return Input::GetButtonDown(buttonName);
}

}  // namespace engine

#pragma once
// The input an input module reads: the engine's Input by default. A module can be given another
// source (a test's scripted input, a remapped device) without touching the engine's input state.

#include <string_view>

#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace engine {

class BaseInput {
public:
    virtual ~BaseInput() = default;

    virtual bool mousePresent() const;
    virtual Vector2 mousePosition() const;
    virtual Vector2 mouseScrollDelta() const;
    virtual bool GetMouseButton(int button) const;
    virtual bool GetMouseButtonDown(int button) const;
    virtual bool GetMouseButtonUp(int button) const;

    virtual bool touchSupported() const;
    virtual int touchCount() const;
    virtual Touch GetTouch(int index) const;

    virtual float GetAxisRaw(std::string_view axisName) const;
    virtual bool GetButtonDown(std::string_view buttonName) const;
};

}  // namespace engine

#pragma once
// A whole number that tells its listeners how it changed: onValueChanged with every new value,
// then onValueUp or onValueDown. Setting the value it already has says nothing.

#include "engine/core/Behaviour.h"
#include "src/game/Events.h"

namespace Quillmere {

class Counter : public engine::Behaviour {
public:
    int lastValue = 0;
    IntEvent onValueChanged;
    IntEvent onValueUp;
    IntEvent onValueDown;

    int LastValue() const { return lastValue; }
    explicit operator int() const { return lastValue; }

    // Up when the new value is above the last one.
    bool SetValue(int value) { return HandleValueCore(value, lastValue < value); }
    bool HandleValue(int value) { return HandleValueCore(value, lastValue < value); }
    // Adding a positive amount counts as up, subtracting a negative one too. Results beyond the
    // range of an int stop at its ends.
    void Add(int plus);
    void Subtract(int min);

protected:
    // False, with nothing raised, when `value` is the last value.
    virtual bool HandleValueCore(int value, bool higher);
};

}  // namespace Quillmere

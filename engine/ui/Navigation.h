#pragma once
// How a selectable hands the selection on when the player navigates with keys or a stick:
// Automatic and Horizontal/Vertical look for the nearest selectable in that direction, Explicit
// goes to the named ones, None never navigates (and a press does not select it).

#include "engine/core/Ref.h"

namespace engine {

class Selectable;

struct Navigation {
    enum class Mode { None, Horizontal, Vertical, Automatic, Explicit };

    Mode mode = Mode::Automatic;
    Ref<Selectable> selectOnUp;
    Ref<Selectable> selectOnDown;
    Ref<Selectable> selectOnLeft;
    Ref<Selectable> selectOnRight;

    static Navigation defaultNavigation() { return {}; }
};

}  // namespace engine

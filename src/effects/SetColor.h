#pragma once
// Turns an on/off signal into one of two colours on onSetColor (a toggle that tints a label).

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "src/game/Events.h"

namespace Quillmere {

class SetColor : public engine::Component {
public:
    ColorEvent onSetColor;
    engine::Color colorActive;
    engine::Color colorInactive;

    void SetActive(bool set) { onSetColor.Invoke(set ? colorActive : colorInactive); }
    void SetActive() { SetActive(true); }
    void SetInactive() { SetActive(false); }
};

}  // namespace Quillmere

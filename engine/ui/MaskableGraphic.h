#pragma once
// A graphic that the RectMask2Ds above it clip (unless maskable is switched off).

#include "engine/ui/Graphic.h"

namespace engine {

class MaskableGraphic : public Graphic {
public:
    bool maskable() const { return maskable_; }
    void SetMaskable(bool maskable) { maskable_ = maskable; }

private:
    bool maskable_ = true;
};

}  // namespace engine

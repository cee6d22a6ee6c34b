#pragma once
// A red border round the screen that fades in as the warrior's health drops: invisible at
// healthPercentages.max of health and above, fully there at healthPercentages.min and below.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "src/util/MinMaxFloat.h"

namespace engine {
class Image;
}

class PlayerController;

class UI_RedScreenBorder : public engine::Behaviour {
public:
    engine::Ref<engine::Image> image;
    Quillmere::MinMaxFloat healthPercentages{0.1f, 0.3f};
    // The alpha at healthPercentages.min and at .max.
    Quillmere::MinMaxFloat transparency{1, 0};

    // `health` is a fraction of the maximum.
    void OnHealthChanged(float health);

    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<PlayerController> player_;
    std::uint64_t listener_ = 0;
};

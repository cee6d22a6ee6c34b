#pragma once
// A HUD bar whose fill follows a value from 0 to 1 (the warrior's health).

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "src/game/Events.h"

namespace engine {
class FeedbackPlayer;
class Image;
}  // namespace engine

class UI_Fillbar : public engine::Behaviour {
public:
    engine::Ref<engine::Image> image;
    engine::Ref<engine::FeedbackPlayer> notEnoughFeedbacks;

    // Follows `onValueChanged`. The event may outlive the bar (or the other way round): a bar that
    // is gone is skipped, and the bar never touches the event again.
    void Initialize(Quillmere::FloatEvent& onValueChanged);
    // For binding in the editor; no game code calls it.
    void PlayNotEnoughFeedbacks();
    void OnValueChanged(float amount);

private:
    Quillmere::FloatEvent* floatEvent = nullptr;
};

/*
 * Copies each value raised by a float event into the image's fill amount.
 */
#include "src/ui/UI_Fillbar.h"

#include "engine/feedback/FeedbackPlayer.h"
#include "engine/ui/Image.h"

void UI_Fillbar::Initialize(Quillmere::FloatEvent& onValueChanged) {
    floatEvent = &onValueChanged;
    // The Ref is tested at each raise, because the bar never removes this listener.
    onValueChanged.AddListener([self = engine::Ref<UI_Fillbar>(this)](float amount) {
        if (self) self->OnValueChanged(amount);
    });
}

void UI_Fillbar::PlayNotEnoughFeedbacks() {
    if (notEnoughFeedbacks) notEnoughFeedbacks->PlayFeedbacks();
}

void UI_Fillbar::OnValueChanged(float amount) {
    if (image) image->SetFillAmount(amount);
}

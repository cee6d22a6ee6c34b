/*
 * Drives a bar that follows a transform in the world. Events set its fill and visibility, and
 * HandleUpdate moves it while it is visible. SetHealthbarData belongs before Listen with an event,
 * since the default value applied there is judged by the stored hide flags.
 */
#include "src/ui/UI_WorldFillbar.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/game/GameController.h"
#include "src/ui/UI_HealthBars.h"
#include "src/ui/UI_WorldSpace.h"

void UI_WorldFillbar::SetHealthbarData(const HealthbarData& data, float maxHealth) {
    UI_HealthBars* pool = nullptr;
    if (Quillmere::GameController* gc = Controller(); gc && gc->worldSpace)
        pool = gc->worldSpace->healthBars.get();
    if (anchor && pool) {
        // Width grows in proportion to maximum health up to a cap. With a reference of 100 wide
        // for 50 health and a maximum of 180, 75 health gives 150, and 100 health gives 180
        // instead of 200.
        const float width =
            std::min(pool->maximumSize, pool->referenceSize * maxHealth / pool->referenceHealth);
        anchor->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
    }
    if (chargeBarFill) chargeBarFill->SetColor(data.color);
    healthbarData = data;
}

void UI_WorldFillbar::Listen(engine::Transform* newTarget) {
    target = newTarget;
}

void UI_WorldFillbar::Listen(engine::Transform* newTarget, Quillmere::FloatEvent& event,
                             float defaultValue) {
    // Drops the former event first, or a reused bar would follow both. It also clears target, so
    // target is set afterwards.
    Cleanup();
    target = newTarget;
    // A plain pointer: Cleanup must run before the event is destroyed.
    listenEvent = &event;
    listener_ = event.AddListener([self = engine::Ref<UI_WorldFillbar>(this)](float amount) {
        if (self) self->OnChargeAlphaChanged(amount);
    });
    OnChargeAlphaChanged(defaultValue);
}

void UI_WorldFillbar::OnChargeAlphaChanged(float amount) {
    const bool visible =
        (!healthbarData.hideWhenFull || amount < 1) && (!healthbarData.hideWhenEmpty || amount > 0);
    if (anchor) anchor->gameObject().SetActive(visible);
    isVisible = visible;
    if (chargeBarFill) chargeBarFill->SetFillAmount(amount);
}

void UI_WorldFillbar::HandleUpdate() {
    if (!isVisible || !anchor || !target) return;
    anchor->SetPosition(target->position() + healthbarData.worldOffset);
}

void UI_WorldFillbar::Cleanup() {
    target.reset();
    if (listenEvent) listenEvent->RemoveListener(listener_);
    listenEvent = nullptr;
    listener_ = 0;
}

/*
 * Hands out pooled bars tied to an enemy's event, takes them back, and passes each update on to
 * those in use.
 */
#include "src/ui/UI_HealthBars.h"

UI_WorldFillbar* UI_HealthBars::AddHealthbar(engine::Transform* targetTransform,
                                             Quillmere::FloatEvent& listenEvent,
                                             const HealthbarData& data, float maxHealth) {
    UI_WorldFillbar* bar = Activate();
    // The pool may give no bar, so callers must accept null.
    if (!bar) return nullptr;
    bar->Initialize(this);
    bar->SetHealthbarData(data, maxHealth);
    bar->Listen(targetTransform, listenEvent, 1);
    return bar;
}

void UI_HealthBars::RemoveHealthbar(UI_WorldFillbar& healthBar) {
    healthBar.Cleanup();
    Deactivate(healthBar, true);
}

void UI_HealthBars::HandleUpdate() {
    // The size is read afresh on each pass, so a list that shrinks during an update is not
    // overrun.
    for (std::size_t k = 0; k < active.size(); ++k) {
        if (UI_WorldFillbar* bar = active[k].get()) bar->HandleUpdate();
    }
}

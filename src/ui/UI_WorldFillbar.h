#pragma once
// One enemy's health bar in the world-space layer: it follows its target, takes its look from
// the enemy template's HealthbarData, and is as wide as the enemy's maximum health calls for.
// Bars are pooled (UI_HealthBars): a bar that comes back from the pool takes the new enemy's
// look, size and event, and no longer hears the old one.

#include <cstdint>

#include "engine/core/Ref.h"
#include "src/game/Events.h"
#include "src/game/UIBehaviour.h"
#include "src/ui/HealthbarData.h"

namespace engine {
class Image;
class RectTransform;
class Transform;
}  // namespace engine

class UI_WorldFillbar : public Quillmere::UIBehaviour {
public:
    // The rectangle of the bar's own root: shown, hidden and placed.
    engine::Ref<engine::RectTransform> anchor;
    // Set in the editor.
    engine::Ref<engine::Image> chargeBarFill;

    void OnInitialize() override {}
    // Width from the pool's reference sizes and `maxHealth` (height kept); fill colour from `data`.
    void SetHealthbarData(const HealthbarData& data, float maxHealth);
    // Only the target.
    void Listen(engine::Transform* newTarget);
    void Listen(engine::Transform* newTarget, Quillmere::FloatEvent& event, float defaultValue);
    void OnChargeAlphaChanged(float amount);
    // Places the bar over its target while it is shown; a hidden bar costs nothing.
    void HandleUpdate() override;
    // Forgets the target and stops listening.
    void Cleanup();

    bool IsVisible() const { return isVisible; }
    engine::Transform* Target() const { return target.get(); }

protected:
    HealthbarData healthbarData;
    engine::Ref<engine::Transform> target;

private:
    Quillmere::FloatEvent* listenEvent = nullptr;
    std::uint64_t listener_ = 0;
    bool isVisible = false;
};

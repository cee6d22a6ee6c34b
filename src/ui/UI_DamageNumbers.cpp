#include "src/ui/UI_DamageNumbers.h"

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "src/ui/UI_Damage.h"

namespace {
// Numbers made before the first hit, so that the first hits of a fight make none.
constexpr std::size_t kIdleRoom = 64;
}  // namespace

void UI_DamageNumbers::Spawn(const engine::Vector3& pos, float damage) {
    if (!isActiveAndEnabled()) return;
    UI_Damage* shown = nullptr;
    while (!shown && !idle_.empty()) {
        // Skips numbers destroyed while they waited.
        shown = idle_.back().get();
        idle_.pop_back();
    }
    if (shown) {
        shown->gameObject().SetActive(true);
    } else {
        engine::GameObject* number = engine::Object::Instantiate(damagePrefab, &transform());
        if (!number) return;
        shown = number->GetComponent<UI_Damage>();
        if (!shown) {
            // Not a number: shown as the template is, and left to go on its own.
            number->transform().SetPosition(pos +
                                            engine::Random::insideUnitSphere() * randomnessScale);
            number->transform().SetLocalRotation(engine::Quaternion::identity);
            return;
        }
        if (idle_.capacity() < kIdleRoom) idle_.reserve(kIdleRoom);
        shown->owner = this;
    }
    shown->transform().SetPosition(pos + engine::Random::insideUnitSphere() * randomnessScale);
    // No rotation of its own: it faces the camera with the layer.
    shown->transform().SetLocalRotation(engine::Quaternion::identity);
    shown->Set(damage);
}

void UI_DamageNumbers::Return(UI_Damage& number) {
    number.gameObject().SetActive(false);
    idle_.emplace_back(&number);
}

#include "src/ui/UI_DamageNumbers.h"

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "src/ui/UI_Damage.h"

void UI_DamageNumbers::Spawn(const engine::Vector3& pos, float damage) {
    if (!isActiveAndEnabled()) return;
    engine::GameObject* number = engine::Object::Instantiate(damagePrefab, &transform());
    if (!number) return;
    number->transform().SetPosition(pos + engine::Random::insideUnitSphere() * randomnessScale);
    // No rotation of its own: it faces the camera with the layer.
    number->transform().SetLocalRotation(engine::Quaternion::identity);
    if (UI_Damage* shown = number->GetComponent<UI_Damage>()) shown->Set(damage);
}

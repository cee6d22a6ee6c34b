/*
 * Creates the settings together with both worlds on first use, and raises a version number on each
 * write to gravity or the layer matrix, even if the value stays the same.
 */
#include "engine/physics/internal/PhysicsSettings.h"

#include "engine/core/Runtime.h"
#include "engine/physics/internal/BulletWorld.h"
#include "engine/physics/internal/Physics2DWorld.h"

namespace engine {

PhysicsSettings& PhysicsSettings::Current() {
    Runtime& rt = Runtime::Current();
    if (PhysicsSettings* settings = rt.GetSystem<PhysicsSettings>()) return *settings;
    PhysicsSettings& settings = rt.AddSystem<PhysicsSettings>();
    rt.AddSystem<BulletWorld>(settings);
    rt.AddSystem<Physics2DWorld>(settings);
    return settings;
}

void PhysicsSettings::SetGravity(const Vector3& gravity) {
    gravity_ = gravity;
    ++gravityVersion_;
}

void PhysicsSettings::SetLayersCollide(int a, int b, bool collide) {
    auto& rowA = rows_[static_cast<std::size_t>(a)];
    auto& rowB = rows_[static_cast<std::size_t>(b)];
    if (collide) {
        // Both rows are written so that LayersCollide answers alike in either order; a and b must
        // lie in 0 to 31.
        rowA |= 1u << b;
        rowB |= 1u << a;
    } else {
        rowA &= ~(1u << b);
        rowB &= ~(1u << a);
    }
    ++matrixVersion_;
}

}  // namespace engine

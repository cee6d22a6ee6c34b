/*
 * Finds overlapping 2D trigger pairs by brute force and hands them to the contact bookkeeping,
 * which sends the enters and exits. A step first flattens each collider into a plain shape, then
 * tests the pairs on those copies, and lets callbacks run only once the loops are over. Each link
 * holds its collider's index in the list, with a negative slot meaning not in the world, so adding
 * twice or removing twice does nothing.
 */
#include "engine/physics/internal/Physics2DWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/internal/PhysicsSettings.h"

namespace engine {

namespace detail {

int Collider2DContactTraits::Recipients(Collider2D& collider, GameObject* out[2]) {
    out[0] = &collider.gameObject();
    return 1;
}

void Collider2DContactTraits::Send(Component& component, Collider2D& other, bool enter) {
    if (enter) {
        component.OnTriggerEnter2D(other);
    } else {
        component.OnTriggerExit2D(other);
    }
}

}  // namespace detail

Physics2DWorld& Physics2DWorld::Current() {
    // Called for its side effect: it makes this world on first use, so the lookup below finds one.
    PhysicsSettings::Current();
    return *Runtime::Current().GetSystem<Physics2DWorld>();
}

Physics2DWorld* Physics2DWorld::TryCurrent() {
    Runtime* rt = Runtime::TryCurrent();
    // Never creates anything: the result is null without a runtime or before the world has been
    // made.
    return rt ? rt->GetSystem<Physics2DWorld>() : nullptr;
}

void Physics2DWorld::Add(Collider2D& collider, detail::Collider2DLink& link) {
    if (link.slot >= 0) return;
    link.slot = static_cast<int>(colliders_.size());
    colliders_.push_back({&collider, &link});
}

Collider2D& Physics2DWorld::Detach(detail::Collider2DLink& link) {
    const auto index = static_cast<std::size_t>(link.slot);
    Collider2D& collider = *colliders_[index].collider;
    // The last entry fills the gap, so removal costs the same at any index: taking slot 0 of three
    // moves slot 2 there. The moved entry's link must learn its new index. When the entry taken
    // out is itself the last, this writes its own slot back, which is why -1 is set at the end.
    colliders_[index] = colliders_.back();
    colliders_[index].link->slot = link.slot;
    colliders_.pop_back();
    link.slot = -1;
    return collider;
}

void Physics2DWorld::Remove(detail::Collider2DLink& link) {
    if (link.slot < 0) return;
    // Detach runs first, so an exit callback that removes the same collider again finds a negative
    // slot and returns.
    contacts_.Remove(Detach(link));
}

void Physics2DWorld::Forget(detail::Collider2DLink& link) {
    if (link.slot < 0) return;
    contacts_.Forget(Detach(link));
}

Physics2DWorld::Shape Physics2DWorld::ShapeOf(const Collider2D& collider) {
    const Transform& t = collider.transform();
    const Vector3 scale = t.lossyScale();
    const float sx = Mathf::Abs(scale.x);
    const float sy = Mathf::Abs(scale.y);
    Shape s;
    const Vector3 center = t.TransformPoint(Vector3(collider.offset()));
    s.center = {center.x, center.y};
    s.trigger = collider.isTrigger();
    s.layer = collider.gameObject().layer();
    s.object = &collider.gameObject();
    if (collider.shapeType() == Collider2D::ShapeType::Circle) {
        s.circle = true;
        // The larger scale keeps the circle round: radius 0.5 under scale (1, 3) becomes 1.5.
        s.radius = static_cast<const CircleCollider2D&>(collider).radius() * Mathf::Max(sx, sy);
        s.reach = {s.radius, s.radius};
        return s;
    }
    const Vector2 size = static_cast<const BoxCollider2D&>(collider).size();
    s.half = {size.x * sx * 0.5f, size.y * sy * 0.5f};
    // Only the turn about Z counts in the plane.
    const Vector3 right = t.rotation() * Vector3::right;
    const Vector2 axis = Vector2(right.x, right.y).normalized();
    // When the turned X axis has no length in the plane, world X stands in; with zero axes Overlap
    // would see a box without extent.
    s.axisX = axis == Vector2() ? Vector2(1, 0) : axis;
    s.axisY = {-s.axisX.y, s.axisX.x};
    // Sums what both half edges cover along X and along Y: half sizes (2, 1) turned by 90 degrees
    // reach (1, 2).
    s.reach = {Mathf::Abs(s.axisX.x) * s.half.x + Mathf::Abs(s.axisY.x) * s.half.y,
               Mathf::Abs(s.axisX.y) * s.half.x + Mathf::Abs(s.axisY.y) * s.half.y};
    return s;
}

bool Physics2DWorld::Overlap(const Shape& a, const Shape& b) {
    const Vector2 d = b.center - a.center;
    // Cheap rejection by the upright boxes around the shapes. The comparison is strict, so shapes
    // that just touch go on to the exact tests.
    if (Mathf::Abs(d.x) > a.reach.x + b.reach.x || Mathf::Abs(d.y) > a.reach.y + b.reach.y) {
        return false;
    }
    if (a.circle && b.circle) {
        const float r = a.radius + b.radius;
        return d.sqrMagnitude() <= r * r;
    }
    if (a.circle || b.circle) {
        const Shape& circle = a.circle ? a : b;
        const Shape& box = a.circle ? b : a;
        const Vector2 rel = circle.center - box.center;
        const float lx = Vector2::Dot(rel, box.axisX);
        const float ly = Vector2::Dot(rel, box.axisY);
        // What remains after clamping is how far the circle's centre lies outside the box on that
        // axis: 1.5 against a half size of 1 leaves 0.5, and a centre within the range leaves 0.
        const float cx = lx - Mathf::Clamp(lx, -box.half.x, box.half.x);
        const float cy = ly - Mathf::Clamp(ly, -box.half.y, box.half.y);
        return cx * cx + cy * cy <= circle.radius * circle.radius;
    }
    // Separating axes: the two edges of each box.
    const Vector2 axes[4] = {a.axisX, a.axisY, b.axisX, b.axisY};
    for (const Vector2& axis : axes) {
        // Half the length of the box's shadow on the axis. One axis on which the centres lie
        // further apart than both half shadows together proves a gap.
        const float ra = a.half.x * Mathf::Abs(Vector2::Dot(a.axisX, axis)) +
                         a.half.y * Mathf::Abs(Vector2::Dot(a.axisY, axis));
        const float rb = b.half.x * Mathf::Abs(Vector2::Dot(b.axisX, axis)) +
                         b.half.y * Mathf::Abs(Vector2::Dot(b.axisY, axis));
        if (Mathf::Abs(Vector2::Dot(d, axis)) > ra + rb) return false;
    }
    return true;
}

void Physics2DWorld::Step() {
    // Shapes share their index with the collider list, and each is computed once per step rather
    // than once per pair.
    shapes_.resize(colliders_.size());
    for (std::size_t i = 0; i < colliders_.size(); ++i)
        shapes_[i] = ShapeOf(*colliders_[i].collider);
    contacts_.BeginStep();
    for (std::size_t i = 0; i < shapes_.size(); ++i) {
        for (std::size_t j = i + 1; j < shapes_.size(); ++j) {
            const Shape& a = shapes_[i];
            const Shape& b = shapes_[j];
            if (!(a.trigger || b.trigger) || a.object == b.object) continue;
            if (!settings_.LayersCollide(a.layer, b.layer) || !Overlap(a, b)) continue;
            contacts_.Touch(*colliders_[i].collider, *colliders_[j].collider);
        }
    }
    // Callbacks start here, after the loops, so they may add or remove colliders without shifting
    // the indices used above.
    contacts_.EndStep();
}

void Physics2DWorld::OnFixedStep(float /*fixedDeltaTime*/) {
    if (settings_.autoSimulation()) Step();
}

}  // namespace engine

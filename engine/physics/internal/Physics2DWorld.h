#pragma once
// Trigger contacts in the XY plane, a system of the runtime made with the physics settings. Each
// physics step tests every pair of enabled 2D colliders of which at least one is a trigger, on
// different objects and on layers that collide, for overlap (touching counts); the differences
// from the step before go out as OnTriggerEnter2D/OnTriggerExit2D. Scenes hold few 2D colliders,
// so the pairs are tested directly, without a broadphase.

#include <vector>

#include "engine/core/RuntimeSystem.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/internal/TriggerContacts.h"

namespace engine {

class GameObject;
class PhysicsSettings;

namespace detail {
struct Collider2DContactTraits {
    static int Recipients(Collider2D& collider, GameObject* out[2]);
    static void Send(Component& component, Collider2D& other, bool enter);
};
}  // namespace detail

class Physics2DWorld : public RuntimeSystem {
public:
    explicit Physics2DWorld(PhysicsSettings& settings) : settings_(settings) {}

    static Physics2DWorld& Current();
    static Physics2DWorld* TryCurrent();

    // A collider joins with its link (see PhysicsLink.h); the world keeps its index there.
    void Add(Collider2D& collider, detail::Collider2DLink& link);
    // Takes the collider out and sends the exits of its pairs at once.
    void Remove(detail::Collider2DLink& link);
    // Takes the collider out without callbacks (it is being torn down).
    void Forget(detail::Collider2DLink& link);

    void Step();
    void OnFixedStep(float fixedDeltaTime) override;

private:
    struct Shape {
        Vector2 center;
        Vector2 axisX, axisY;  // the box's turned edges, unit length
        Vector2 half;          // box half sizes
        Vector2 reach;         // half size of the box around the shape, along X and Y
        float radius = 0;      // circle
        bool circle = false;
        bool trigger = false;
        int layer = 0;
        const GameObject* object = nullptr;
    };

    static Shape ShapeOf(const Collider2D& collider);
    static bool Overlap(const Shape& a, const Shape& b);
    struct Entry {
        Collider2D* collider;
        detail::Collider2DLink* link;
    };

    // Returns the collider taken out.
    Collider2D& Detach(detail::Collider2DLink& link);

    PhysicsSettings& settings_;
    std::vector<Entry> colliders_;
    std::vector<Shape> shapes_;
    detail::TriggerContacts<Collider2D, detail::Collider2DContactTraits> contacts_;
};

}  // namespace engine

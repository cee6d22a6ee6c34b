/*
 * Builds the small worlds that the physics suites act on, then records what happens there. Placed
 * creates the object, and each Add function attaches one component to it, configures it and
 * returns a reference, so a test can go on tuning the component or compare its address with a
 * query result. The log component turns contact callbacks into strings in a vector the test owns,
 * in the order they arrive.
 */
#pragma once
// Scene helpers for the physics suites: shapes placed in one line, and a component that writes
// the trigger contacts its object is told of into a journal as "self>Enter:other".

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace quill::test {

using Journal = std::vector<std::string>;

class ContactLog : public engine::Component {
public:
    // Keeps a reference, so the journal must outlive the component, including callbacks sent while
    // the runtime is torn down.
    explicit ContactLog(Journal& journal) : journal_(journal) {}
    void OnTriggerEnter(engine::Collider& other) override { Note("Enter", other.gameObject()); }
    void OnTriggerExit(engine::Collider& other) override { Note("Exit", other.gameObject()); }
    void OnTriggerEnter2D(engine::Collider2D& other) override {
        Note("Enter2D", other.gameObject());
    }
    void OnTriggerExit2D(engine::Collider2D& other) override { Note("Exit2D", other.gameObject()); }

private:
    // The receiving object comes first: a zone told that a ball came in adds zone>Enter:ball, and
    // the 2D callbacks differ by the suffix in Enter2D and Exit2D.
    void Note(const char* what, const engine::GameObject& other) {
        journal_.push_back(gameObject().name() + ">" + what + ":" + other.name());
    }
    Journal& journal_;
};

inline int Layer(const char* name) {
    return engine::LayerMask::NameToLayer(name);
}

inline engine::GameObject& Placed(const std::string& name, const engine::Vector3& position,
                                  int layer = 0) {
    engine::GameObject& go = engine::GameObject::Create(name);
    go.transform().SetPosition(position);
    go.SetLayer(layer);
    return go;
}

inline engine::BoxCollider& AddBox(engine::GameObject& go, const engine::Vector3& size,
                                   bool trigger = false) {
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    return box;
}

inline engine::SphereCollider& AddSphere(engine::GameObject& go, float radius,
                                         bool trigger = false) {
    auto& sphere = go.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(radius);
    sphere.SetIsTrigger(trigger);
    return sphere;
}

inline engine::Rigidbody& AddBody(engine::GameObject& go, bool kinematic, bool gravity = true) {
    auto& body = go.AddComponent<engine::Rigidbody>();
    body.SetIsKinematic(kinematic);
    body.SetUseGravity(gravity);
    return body;
}

}  // namespace quill::test

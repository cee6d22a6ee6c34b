#pragma once
// Switching a component's object on or off from the component.

namespace engine {
class Component;
}

namespace Quillmere {

class ObjectExtensions {
public:
    static void SetActive(engine::Component& component, bool active);
};

}  // namespace Quillmere

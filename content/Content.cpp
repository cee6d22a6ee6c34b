#include "content/Content.h"

#include "content/boot/EngineProbe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace content {

void RegisterAll(engine::Runtime& runtime) {
    runtime.RegisterScene(kFirstScene, [](engine::Scene&) {
        engine::GameObject::Create("EngineProbe").AddComponent<EngineProbe>();
    });
}

}  // namespace content

#include "content/Content.h"

#include "content/boot/EngineProbe.h"
#include "content/core/CoreAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "src/core/CoreBehaviour.h"

namespace content {

void RegisterAll(engine::Runtime& runtime) {
    runtime.RegisterScene(kFirstScene, [](engine::Scene&) {
        engine::GameObject::Create("Core").AddComponent<Quillmere::CoreBehaviour>().core =
            &CoreAsset();
        engine::GameObject::Create("EngineProbe").AddComponent<EngineProbe>();
    });
}

}  // namespace content

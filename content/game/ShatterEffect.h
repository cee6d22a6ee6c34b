#pragma once
// The shards of a fallen enemy, handed out by an effect pool: each time it is shown the pieces go
// back to their places round its centre, held still, and are blown apart from where it now
// stands; after its time the pool hides it again, bodies and all.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "src/enemies/EffectPoolTimedObject.h"

namespace engine {
class Rigidbody;
}

namespace Quillmere {
class Explode;
}

namespace content {

class ShatterEffect : public EffectPoolTimedObject {
public:
    engine::Ref<Quillmere::Explode> explode;
    // Degrees a second at most, each way: the shards tumble as they fly.
    float spin = 540;

    // Remembers the pieces' places as they are now (the prefab's build), to put them back there.
    void KeepRestPose();

    using EffectPoolTimedObject::Animate;
    void Animate() override;

private:
    struct Rest {
        engine::Ref<engine::Rigidbody> body;
        engine::Vector3 position;
        engine::Quaternion rotation;
    };
    std::vector<Rest> rest_;
};

}  // namespace content

#pragma once
// Copies local transform values of another transform onto its own, for scene set-ups that bind
// it to an event carrying a transform.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Quillmere {

class TransformCopy : public engine::Component {
public:
    void CopyLocalPosition(const engine::Transform& from) {
        transform().SetLocalPosition(from.localPosition());
    }
    void CopyLocalRotation(const engine::Transform& from) {
        transform().SetLocalRotation(from.localRotation());
    }
    void CopyLocalScale(const engine::Transform& from) {
        transform().SetLocalScale(from.localScale());
    }
    void CopyLocalRotationScale(const engine::Transform& from) {
        CopyLocalRotation(from);
        CopyLocalScale(from);
    }
    void CopyLocal(const engine::Transform& from) {
        CopyLocalPosition(from);
        CopyLocalRotationScale(from);
    }
};

}  // namespace Quillmere

#pragma once
// A follower between the world and the screen: a UI element that follows a world object
// (WorldToScreen through `screenCamera`, or WorldToView: the main camera's viewport point scaled
// to `rootCanvasRect`'s size), or a world object that follows a point on the screen
// (ScreenToWorld, the target's position read as a screen point). Without a camera or without a
// target it stays where it is.

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "src/effects/Stalker.h"

namespace Quillmere {

class StalkerScreen : public Stalker {
public:
    enum class ConversionType { WorldToScreen = 0, WorldToView = 1, ScreenToWorld = 2 };

    // The main camera when unset at start-up.
    engine::Ref<engine::Camera> screenCamera;
    ConversionType conversionType = ConversionType::WorldToView;
    engine::Ref<engine::RectTransform> rootCanvasRect;

    void Start() override;
    engine::Vector3 targetPosition() const override;
    void SetTarget(engine::Transform& newTarget) { Stalk(newTarget); }
};

}  // namespace Quillmere

#pragma once
// Keeps the arena filling the screen: from the rig's fixed angle it finds the nearest camera
// distance, and the shift along the view's up axis, at which the floor, the inner faces of the
// walls and the near wall's top all lie in view, the floor's edges almost touching the screen's
// sides on a portrait phone and its far and near ends the top band (kept for the HUD) and the
// bottom on a landscape one. It hands that shot to the rig as its closest distance and offset,
// and works it out again whenever the screen's size changes (a turned phone, a resized window).

#include "content/game/Arena.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class CameraRig;
class CameraTargetGroup;
class Transform;
}  // namespace engine

namespace content {

class ArenaFraming : public engine::Behaviour {
public:
    // Shares of the screen kept clear: at each side, at the bottom, and at the top for the HUD.
    static constexpr float kSideMargin = 0.01f;
    static constexpr float kBottomMargin = 0.015f;
    static constexpr float kTopBand = 0.14f;
    // How much farther than the whole-arena shot the rig may pull back for members outside it.
    static constexpr float kMaxZoomOut = 1.5f;

    struct Shot {
        float distance = 0.0f;   // from the framed centre, back along the view
        engine::Vector3 offset;  // added to the arena's centre, along the view's up axis
    };

    ArenaLayout layout;
    engine::Ref<engine::CameraRig> rig;
    engine::Ref<engine::CameraTargetGroup> group;
    engine::Ref<engine::Transform> arena;

    // The shot for a screen of `aspect` (width / height).
    static Shot Frame(const ArenaLayout& layout, float aspect);

    // Hands the shot for the current screen to the rig (and the arena's sphere in the group).
    void Apply();
    void Update() override;

private:
    int width_ = 0;
    int height_ = 0;
};

}  // namespace content

#include "content/game/ArenaFraming.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/CameraRig.h"
#include "engine/camera/CameraTargetGroup.h"
#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace content {

namespace {

using engine::Vector3;

constexpr int kPoints = 8;
constexpr int kSearchSteps = 48;

// What must be seen: the floor's corners, the far wall's inner top edge, and the near wall's
// outer top edge (so it never cuts across the bottom of the floor). The side walls may run off
// a narrow screen's edges: the floor between them is what is played on.
int KeyPoints(const ArenaLayout& layout, Vector3 (&out)[kPoints]) {
    const engine::Vector2 h = layout.halfExtents();
    int n = 0;
    for (float sz : {-1.0f, 1.0f}) {
        for (float sx : {-1.0f, 1.0f})
            out[n++] = {sx * h.x, 0.0f, sz * h.y};
    }
    for (float sx : {-1.0f, 1.0f})
        out[n++] = {sx * h.x, layout.wallHeight, h.y};
    for (float sx : {-1.0f, 1.0f})
        out[n++] = {sx * h.x, layout.wallHeight, -h.y - layout.wallThickness};
    return n;
}

}  // namespace

ArenaFraming::Shot ArenaFraming::Frame(const ArenaLayout& layout, float aspect) {
    const engine::Quaternion view = engine::Quaternion::Euler({layout.cameraPitch, 0.0f, 0.0f});
    const Vector3 right = view * Vector3::right, up = view * Vector3::up,
                  forward = view * Vector3::forward;
    const float tanY = std::tan(layout.cameraFieldOfView * 0.5f * engine::Mathf::Deg2Rad);
    const float tanX = tanY * std::max(0.05f, aspect) * (1.0f - 2.0f * kSideMargin);
    const float low = tanY * (2.0f * kBottomMargin - 1.0f);
    const float high = tanY * (1.0f - 2.0f * kTopBand);
    Vector3 points[kPoints];
    const int count = KeyPoints(layout, points);

    // With the camera at centre + up * u - forward * d, a point's view-space height is
    // dot(p, up) - u and its depth dot(p, forward) + d. For a distance d the heights fit the band
    // exactly when some u lies between the two bounds below; the larger d, the wider that gap.
    const auto fit = [&](float d, float& u) {
        float minU = -INFINITY, maxU = INFINITY;
        for (int i = 0; i < count; ++i) {
            const Vector3& p = points[i];
            const float depth = Vector3::Dot(p, forward) + d;
            if (depth <= 0.1f) return false;
            if (std::fabs(Vector3::Dot(p, right)) > tanX * depth) return false;
            const float y = Vector3::Dot(p, up);
            minU = std::max(minU, y - high * depth);
            maxU = std::min(maxU, y - low * depth);
        }
        u = 0.5f * (minU + maxU);
        return minU <= maxU;
    };
    float nearD = 0.5f, farD = 500.0f, u = 0.0f;
    for (int i = 0; i < kSearchSteps; ++i) {
        const float mid = 0.5f * (nearD + farD);
        float shift = 0.0f;
        if (fit(mid, shift)) {
            farD = mid;
        } else {
            nearD = mid;
        }
    }
    fit(farD, u);
    return {farD, up * u};
}

void ArenaFraming::Apply() {
    width_ = engine::Screen::width();
    height_ = engine::Screen::height();
    if (!rig) return;
    const float aspect = static_cast<float>(width_) / static_cast<float>(std::max(1, height_));
    const Shot shot = Frame(layout, aspect);
    rig->minDistance = shot.distance;
    rig->maxDistance = shot.distance * kMaxZoomOut;
    rig->offset = shot.offset;
    if (group && arena) {
        // The rig fits a sphere to the narrower side of the view: this radius gives back the
        // shot's distance while the arena is the group's only member.
        const float fov = layout.cameraFieldOfView * 0.5f * engine::Mathf::Deg2Rad;
        const float half = std::min(fov, std::atan(std::tan(fov) * aspect));
        group->AddMember(arena.get(), 1.0f,
                         std::max(0.0f, shot.distance * std::sin(half) - rig->padding));
    }
}

void ArenaFraming::Update() {
    if (engine::Screen::width() != width_ || engine::Screen::height() != height_) Apply();
}

}  // namespace content

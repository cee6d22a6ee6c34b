/*
 * Checks how a Camera converts points between world, viewport and screen space, and which camera
 * is picked as the main one. The tests place cameras through the fixture's MakeCamera on its 720
 * by 1280 screen, then compare conversions with hand-worked geometry, with their own inverses or
 * with the camera's matrices. Converted positions are compared within a tolerance, since matrix
 * arithmetic leaves small float errors. The main-camera test follows one set of cameras through
 * changes of enabling, activity and tag, so its steps depend on their order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/math/Quaternion.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;
using quill::test::RenderFixture;

namespace {

// The tolerance applies to each axis separately, not to the distance between the points, so a
// failure shows which axis is off.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

using CameraTest = RenderFixture;

TEST_F(CameraTest, FillsThePortraitScreenByDefault) {
    Camera& cam = MakeCamera({0, 0, -10}, Vector3::zero);
    EXPECT_EQ(cam.pixelWidth(), 720);
    EXPECT_EQ(cam.pixelHeight(), 1280);
    EXPECT_FLOAT_EQ(cam.aspect(), 720.0f / 1280.0f);
    // The rect is in fractions of the screen: x 0.5 of 720 starts at pixel 360, and half of 1280
    // gives a height of 640.
    cam.SetRect(Rect(0.5f, 0, 0.5f, 0.5f));
    EXPECT_EQ(cam.pixelRect().x, 360.0f);
    EXPECT_EQ(cam.pixelWidth(), 360);
    EXPECT_EQ(cam.pixelHeight(), 640);
    // The rect stays at half the width, so the pixel width must be worked out from the new screen:
    // 0.5 * 1280 = 640.
    Screen::SetResolution(1280, 720);
    EXPECT_EQ(cam.pixelWidth(), 640) << "follows the screen";
}

TEST_F(CameraTest, ScreenAndViewportPointsRoundTripThroughTheWorld) {
    struct Case {
        std::string name;
        bool orthographic;
        Vector3 position;
        Vector3 lookAt;
        Rect rect;
    };
    // The 1.01f keeps the downward view just off vertical. Looking exactly along the up axis would
    // leave the camera's roll undefined.
    const std::vector<Case> cases = {
        {"perspective, down the z axis", false, {0, 0, -10}, {0, 0, 0}, {0, 0, 1, 1}},
        {"perspective, high over an arena", false, {3, 12, -8}, {0, 0, 2}, {0, 0, 1, 1}},
        {"orthographic, from above", true, {1, 20, 1}, {1, 0, 1.01f}, {0, 0, 1, 1}},
        {"perspective, in a corner of the screen",
         false,
         {-4, 5, 6},
         {0, 1, 0},
         {0.25f, 0.5f, 0.5f, 0.5f}},
    };
    const std::vector<Vector3> points = {{0, 0, 0}, {1.5f, 0, 2}, {-3, 1, 4}, {2, 2.5f, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera& cam = MakeCamera(c.position, c.lookAt);
        cam.SetOrthographic(c.orthographic);
        cam.SetRect(c.rect);
        for (const Vector3& p : points) {
            const Vector3 screen = cam.WorldToScreenPoint(p);
            const Vector3 viewport = cam.WorldToViewportPoint(p);
            // Runs from the camera to the point. Its projection on forward is the depth, which
            // differs from the distance: for (1.5, 0, 2) seen from z = -10 the depth is 12, the
            // distance about 12.09.
            const Vector3 toCamera = p - cam.transform().position();
            EXPECT_NEAR(screen.z, Vector3::Dot(toCamera, cam.transform().forward()), 1e-3f)
                << "z is the depth in front of the camera";
            // The way back works because z still carries the depth; x and y alone would fix a ray,
            // not a point.
            ExpectNear(cam.ScreenToWorldPoint(screen), p, 2e-3f, "screen");
            ExpectNear(cam.ViewportToWorldPoint(viewport), p, 2e-3f, "viewport");
            ExpectNear(cam.ViewportToScreenPoint(viewport), screen, 1e-2f, "viewport to screen");

            // The projection matrices agree with the conversions.
            const Vector3 ndc =
                (cam.projectionMatrix() * cam.worldToCameraMatrix()).MultiplyPoint(p);
            // Normalized device coordinates run from -1 to 1 and viewport ones from 0 to 1, so -1
            // maps to 0 and 1 to 1. This holds for the corner rect too, as viewport points are
            // relative to the camera's own rect.
            EXPECT_NEAR((ndc.x + 1) * 0.5f, viewport.x, 1e-3f);
            EXPECT_NEAR((ndc.y + 1) * 0.5f, viewport.y, 1e-3f);

            // A ray through the point's pixel passes through the point.
            const Ray ray = cam.ScreenPointToRay(screen);
            // With a unit direction, the dot product is the distance along the ray to the spot
            // nearest p. That spot equals p just when the ray passes through it.
            const Vector3 onRay = ray.GetPoint(Vector3::Dot(p - ray.origin(), ray.direction()));
            ExpectNear(onRay, p, 5e-3f, "ray");
        }
        // Every case makes its own camera, so this one is removed before the next is made. The cam
        // reference must not be used after this.
        GameObject* go = &cam.gameObject();
        Object::DestroyImmediate(go);
    }
}

TEST_F(CameraTest, ViewportCornersSpanTheView) {
    Camera& cam = MakeCamera({0, 0, -10}, Vector3::zero);
    // Half of a 60 degree vertical field of view, at distance 10: 10 * tan(30°) is about 5.77, and
    // times the aspect of 0.5625 the half width is about 3.25.
    const float halfHeight = 10.0f * std::tan(30.0f * Mathf::Deg2Rad);
    const float halfWidth = halfHeight * cam.aspect();
    struct Corner {
        Vector3 viewport;
        Vector3 world;
    };
    // The z of a viewport point is its depth. From a camera at z = -10, depth 10 lands on the
    // plane z = 0 and depth 3 on z = -7.
    for (const Corner& c : std::vector<Corner>{{{0, 0, 10}, {-halfWidth, -halfHeight, 0}},
                                               {{1, 0, 10}, {halfWidth, -halfHeight, 0}},
                                               {{1, 1, 10}, {halfWidth, halfHeight, 0}},
                                               {{0, 1, 10}, {-halfWidth, halfHeight, 0}},
                                               {{0.5f, 0.5f, 3}, {0, 0, -7}}}) {
        ExpectNear(cam.ViewportToWorldPoint(c.viewport), c.world, 1e-4f, "corner");
    }
    ExpectNear(cam.WorldToScreenPoint({halfWidth, halfHeight, 0}), {720, 1280, 10}, 1e-2f,
               "top-right pixel");

    cam.SetOrthographic(true);
    // The size is half the view's height, so the top edge lies 4 above the centre and the right
    // edge 4 * 0.5625 = 2.25 beside it. Rays run parallel here, so even an off-centre one points
    // straight forward.
    cam.SetOrthographicSize(4);
    ExpectNear(cam.ViewportToWorldPoint({1, 1, 5}), {4 * cam.aspect(), 4, -5}, 1e-4f, "ortho");
    EXPECT_EQ(cam.ViewportPointToRay({0.2f, 0.7f, 0}).direction(), Vector3::forward);
}

TEST_F(CameraTest, PointsBehindHaveNegativeDepthAndSidesFollowTheCamera) {
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 1});
    EXPECT_LT(cam.WorldToViewportPoint({0, 0, -5}).z, 0.0f);
    EXPECT_GT(cam.WorldToViewportPoint({1, 0, 5}).x, 0.5f) << "+x is to the right";
    EXPECT_GT(cam.WorldToViewportPoint({0, 1, 5}).y, 0.5f) << "+y is up";
    // After the half turn the camera looks along -z, so (1, 0, -5) is in front of it and its
    // right-hand side is -x.
    cam.transform().SetRotation(Quaternion::Euler(0, 180, 0));
    EXPECT_LT(cam.WorldToViewportPoint({1, 0, -5}).x, 0.5f) << "turned round, +x is on the left";
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& ui = MakeCamera({0, 0, -1}, Vector3::zero, "Untagged", "ui");
    Camera& first = MakeCamera({0, 0, -2}, Vector3::zero, "MainCamera", "first");
    Camera& second = MakeCamera({0, 0, -3}, Vector3::zero, "MainCamera", "second");
    EXPECT_EQ(Camera::main(), &first);
    EXPECT_EQ(Camera::allCamerasCount(), 3);

    first.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &second);
    EXPECT_EQ(Camera::allCamerasCount(), 2);
    // An inactive object takes its camera out of the running just as disabling the component does.
    // The remaining ui camera is untagged, so there is no main camera.
    second.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // The tag counts at the time of asking: ui was enabled while untagged and becomes main through
    // the tag change alone.
    ui.gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), &ui);
    first.SetEnabled(true);
    EXPECT_EQ(Camera::main(), &ui) << "enabled later, so behind";
}

}  // namespace

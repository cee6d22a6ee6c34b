#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Quaternion.h"
#include "tests/support/GlTestSupport.h"

using namespace engine;

namespace {

class AntiAliasing : public glt::GlTest {};

// A white square turned 20 degrees on black: with multisampling its slanted edges cover pixels
// partly, and a read of the window (which resolves the samples first) sees the in-between greys.
TEST_F(AntiAliasing, SlantedEdgesReachTheScreenshotSmoothed) {
    ASSERT_GE(window().samples(), 4) << "Mesa offers 4x multisampling; the window asks for it";
    const auto quad = glt::MakeQuad();
    RenderFrame f = MakeFrame();
    f.cameras.push_back(glt::MakeCamera(screen(), {0, 0, -5}, Color::black));
    const Matrix4x4 model =
        Matrix4x4::TRS(Vector3::zero, Quaternion::Euler({0, 0, 20}), Vector3(2.5f, 2.5f, 1));
    f.meshes.push_back(glt::Unlit(*quad, model, Color::white));
    Draw(f);

    int white = 0, black = 0, between = 0;
    for (const Color32& c : pixels()) {
        if (c.r >= 250) {
            ++white;
        } else if (c.r <= 5) {
            ++black;
        } else {
            ++between;
        }
    }
    ASSERT_GT(white, 1000);
    ASSERT_GT(black, 1000);
    // Four edges of a few hundred pixels each: most edge pixels are partly covered.
    EXPECT_GT(between, 600) << "edges are stair-stepped: not anti-aliased";
    // ...and the greys come in steps of a quarter, the samples of a pixel.
    int quarter = 0;
    for (const Color32& c : pixels())
        quarter += std::abs(c.r - 64) <= 3 || std::abs(c.r - 128) <= 3 || std::abs(c.r - 191) <= 3;
    EXPECT_GT(quarter, between / 2);
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Quaternion.h"
#include "tests/support/GlTestSupport.h"

using namespace engine;

namespace {

class AntiAliasing : public glt::GlTest {
protected:
    // A white square turned 20 degrees on black, in the middle of the screen.
    RenderFrame SlantedSquare(const Mesh& quad) const {
        RenderFrame f = MakeFrame();
        f.cameras.push_back(glt::MakeCamera(screen(), {0, 0, -5}, Color::black));
        const Matrix4x4 model =
            Matrix4x4::TRS(Vector3::zero, Quaternion::Euler({0, 0, 20}), Vector3(2.5f, 2.5f, 1));
        f.meshes.push_back(glt::Unlit(quad, model, Color::white));
        return f;
    }
};

struct Tally {
    int white = 0, black = 0, between = 0;
    explicit Tally(const std::vector<Color32>& pixels) {
        for (const Color32& c : pixels) {
            if (c.r >= 250) {
                ++white;
            } else if (c.r <= 5) {
                ++black;
            } else {
                ++between;
            }
        }
    }
};

// A white square turned 20 degrees on black: with multisampling its slanted edges cover pixels
// partly, and a read of the window (which resolves the samples first) sees the in-between greys.
TEST_F(AntiAliasing, SlantedEdgesReachTheScreenshotSmoothed) {
    ASSERT_GE(window().samples(), 4) << "Mesa offers 4x multisampling; the window asks for it";
    const auto quad = glt::MakeQuad();
    Draw(SlantedSquare(*quad));
    const Tally t(pixels());
    ASSERT_GT(t.white, 1000);
    ASSERT_GT(t.black, 1000);
    // Four edges of a few hundred pixels each: most edge pixels are partly covered.
    EXPECT_GT(t.between, 600) << "edges are stair-stepped: not anti-aliased";
    // ...and the greys come in steps of a quarter, the samples of a pixel.
    int quarter = 0;
    for (const Color32& c : pixels())
        quarter += std::abs(c.r - 64) <= 3 || std::abs(c.r - 128) <= 3 || std::abs(c.r - 191) <= 3;
    EXPECT_GT(quarter, t.between / 2);
}

// A single-sampled window: what a driver without multisampling gives, where the window asks the
// renderer to smooth edges instead.
class EdgeSmoothing : public AntiAliasing {
protected:
    static void SetUpTestSuite() {
        WindowSettings settings;
        settings.samples = 0;
        OpenWindow(settings);
    }
};

TEST_F(EdgeSmoothing, TheFilterPassBlendsEdgesAndLeavesFlatAreasExact) {
    ASSERT_EQ(window().samples(), 0);
    EXPECT_FALSE(window().edgeSmoothing()) << "no anti-aliasing was asked for";
    EXPECT_FALSE(backend().edgeSmoothing()) << "the renderer starts as the window asks";

    const auto quad = glt::MakeQuad();
    backend().SetEdgeSmoothing(false);
    Draw(SlantedSquare(*quad));
    const Tally hard(pixels());
    EXPECT_LT(hard.between, 20) << "without samples or smoothing the edges are stair-stepped";

    backend().SetEdgeSmoothing(true);
    Draw(SlantedSquare(*quad));
    const Tally smooth(pixels());
    ASSERT_GT(smooth.white, 1000);
    ASSERT_GT(smooth.black, 1000);
    // Four edges of a few hundred pixels each; the screenshot reads what the window shows.
    EXPECT_GT(smooth.between, 600) << "edges are stair-stepped: not smoothed";
    // The filter touches edges only: the flat inside and outside keep their exact colours.
    EXPECT_GT(smooth.white + smooth.black, hard.white + hard.black - 3 * smooth.between);
    EXPECT_EQ(At(W() / 2, H() / 2), Color32(255, 255, 255, 255));
    EXPECT_EQ(At(2, 2), Color32(0, 0, 0, 255));
}

TEST_F(EdgeSmoothing, TheOverlayIsDrawnAfterTheFilterAndStaysSharp) {
    backend().SetEdgeSmoothing(true);
    const auto quad = glt::MakeQuad();
    RenderFrame f = SlantedSquare(*quad);
    // A white overlay bar whose slanted top edge would be smoothed if the filter saw it.
    f.uiVertices = {{{10, 10, 0}, Color32(255, 255, 255, 255), {0, 0}},
                    {{200, 10, 0}, Color32(255, 255, 255, 255), {1, 0}},
                    {{200, 60, 0}, Color32(255, 255, 255, 255), {1, 1}},
                    {{10, 40, 0}, Color32(255, 255, 255, 255), {0, 1}}};
    f.uiIndices = {0, 1, 2, 0, 2, 3};
    UIBatch b;
    b.firstIndex = 0;
    b.indexCount = 6;
    f.uiBatches.push_back(b);
    Draw(f);
    int between = 0;
    for (int y = 5; y < 70; ++y)
        for (int x = 5; x < 205; ++x)
            between += At(x, y).r > 5 && At(x, y).r < 250;
    EXPECT_LT(between, 10) << "the overlay's edges went through the filter";
    EXPECT_EQ(At(100, 20), Color32(255, 255, 255, 255));
}

}  // namespace

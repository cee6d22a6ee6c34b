/*
 * Draws frames with known colours and reads the PNG that Screenshot writes back through stb_image,
 * so size, row order and alpha are judged by a separate decoder. A shot is either written at once
 * from what was drawn, or requested for a numbered frame, which has to be stepped, drawn and
 * swapped before the file exists.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>

#include "engine/core/Runtime.h"
#include "tests/support/GlTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace engine;
using glt::GlTest;

namespace {

class ScreenshotTest : public GlTest {
protected:
    void TearDown() override {
        // The request is static state, so one left pending by a failed test could fire in a later
        // one.
        Screenshot::CancelRequest();
        GlTest::TearDown();
    }
};

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    Color32 At(int x, int yFromTop) const {
        // Rows run from the top with four bytes to a pixel: in an image 720 wide, At(10, 10)
        // starts at byte (10 * 720 + 10) * 4 = 28840.
        const std::size_t i = (static_cast<std::size_t>(yFromTop) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

Image Load(const std::string& path) {
    Image image;
    int channels = 0;
    // The final 4 asks for RGBA whatever the file holds. If decoding fails, rgba stays empty,
    // which is what callers test.
    unsigned char* data = stbi_load(path.c_str(), &image.width, &image.height, &channels, 4);
    if (data) {
        image.rgba.assign(data, data + static_cast<std::size_t>(image.width) * image.height * 4);
        stbi_image_free(data);
    }
    return image;
}

TEST_F(ScreenshotTest, PngHasTheScreenSizeWithTheTopRowFirst) {
    quill::test::TempDir dir;
    RenderFrame f = MakeFrame();
    // Transparent background: the PNG is opaque all the same.
    f.cameras.push_back(glt::MakeCamera(screen(), {0, 0, -5}, {0, 0, 1, 0}));
    // UI coordinates count from the bottom, so this red bar covers the top 50 rows. An upside-down
    // file would show blue at row 10.
    glt::AddUIRect(f, {0, static_cast<float>(H() - 50), static_cast<float>(W()), 50},
                   {255, 0, 0, 255});
    backend().Draw(f);
    const std::string path = (dir / "shot.png").string();
    ASSERT_TRUE(Screenshot::WritePng(path, W(), H()));

    const Image image = Load(path);
    ASSERT_FALSE(image.rgba.empty()) << stbi_failure_reason();
    EXPECT_EQ(image.width, W());
    EXPECT_EQ(image.height, H());
    EXPECT_TRUE(glt::Near(image.At(10, 10), {255, 0, 0, 255}));
    EXPECT_TRUE(glt::Near(image.At(10, image.height - 10), {0, 0, 255, 255}));
    EXPECT_EQ(image.At(10, image.height - 10).a, 255);
}

TEST_F(ScreenshotTest, UnwritablePathFailsAndSaysWhere) {
    LogCapture log;
    EXPECT_FALSE(Screenshot::WritePng("/nonexistent-dir/shot.png", W(), H()));
    EXPECT_TRUE(log.Contains("/nonexistent-dir/shot.png"));
}

TEST_F(ScreenshotTest, RequestedShotIsTakenWhenItsFrameHasBeenDrawn) {
    quill::test::TempDir dir;
    const std::string path = (dir / "frame2.png").string();
    Runtime rt;
    Screenshot::RequestAfterFrame(2, path);
    RenderFrame f = MakeFrame();
    f.cameras.push_back(glt::MakeCamera(screen()));

    // This is frame 1, and the request for frame 2 has to outlast its draw and swap.
    rt.Step();
    backend().Draw(f);
    window().SwapBuffers();
    EXPECT_EQ(Screenshot::status(), ScreenshotStatus::Pending);
    EXPECT_FALSE(std::filesystem::exists(path));

    rt.Step();
    backend().Draw(f);
    window().SwapBuffers();
    EXPECT_EQ(Screenshot::status(), ScreenshotStatus::Written);
    EXPECT_EQ(Load(path).width, W());
}

}  // namespace

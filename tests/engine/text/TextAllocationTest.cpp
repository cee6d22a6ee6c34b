// Counts every allocation of the test program, to show that laying text out again with glyphs
// the atlas holds allocates nothing.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "tests/engine/text/TextFixture.h"

#include "bench/AllocationCounter.h"

namespace {
using bench::allocations;
}

namespace {

using namespace engine;
using TextAllocation = quill::test::TextFixture;

// Rich text, best fit, wrapping extents and multi-byte characters are all switched on together, so
// the zero covers these paths at once.
TEST_F(TextAllocation, RepeatedLayoutIntoAReusedBufferAllocatesNothing) {
    settings.generationExtents = {180, 120};
    settings.richText = true;
    settings.resizeTextForBestFit = true;
    settings.alignment = TextAnchor::MiddleCenter;
    const std::string_view text =
        "Wave <b>12</b> \xE2\x80\x94 <color=#FFCC00>1 250</color> gold\n<size=30>Go!</size> "
        "the quick brown fox jumps over the lazy dog \xC3\xA9";
    std::vector<UIVertex> vertices;
    // This first pass with each string puts the glyphs into the atlas and grows the buffers before
    // counting starts.
    generator.Populate(text, settings, vertices);
    const std::size_t quads = vertices.size();
    generator.Populate("short", settings, vertices);

    const long before = allocations.load();
    // Alternating long and short text shows that shrinking the output does not give up capacity
    // that the next long text needs.
    for (int i = 0; i < 3; ++i) {
        generator.Populate(text, settings, vertices);
        generator.Populate("short", settings, vertices);
        generator.GetPreferredWidth(text, settings);
        generator.GetPreferredHeight(text, settings);
    }
    // Ending on the long text makes the vertex count comparable with the first pass.
    generator.Populate(text, settings, vertices);
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_EQ(vertices.size(), quads);
}

}  // namespace

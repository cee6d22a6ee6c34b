/*
 * Runs the text generator for the tests and turns its vertices back into values that are easy to
 * compare. Settings start from a known state before each test, the test changes what it needs, and
 * Generate, Width and Height all read those same settings. Quads goes one step further and folds
 * each group of four vertices into a box, its atlas range and its colour. The generator is a
 * member, so a test can ask it for lines and character records after a Generate call.
 */
#pragma once
// What the text suites share: the default font, settings for a rectangle, and the quads read
// back as glyph boxes.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/render/RenderFrame.h"
#include "engine/text/Font.h"
#include "engine/text/TextGenerator.h"

namespace quill::test {

struct Quad {
    engine::Rect box;  // local units
    engine::Vector2 uvMin;
    engine::Vector2 uvMax;
    engine::Color32 color;
};

// The bounds start inverted, so the first vertex sets all four. An empty list returns early,
// because the inverted values would otherwise reach the result.
inline engine::Rect BoundsOf(const std::vector<engine::UIVertex>& vertices) {
    if (vertices.empty()) return {};
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const auto& v : vertices) {
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    return engine::Rect::MinMaxRect(x0, y0, x1, y1);
}

// Relies on each glyph being four consecutive vertices. Writing i + 3 < size avoids subtracting
// from an unsigned size, which would wrap round for an empty list.
inline std::vector<Quad> QuadsOf(const std::vector<engine::UIVertex>& vertices) {
    std::vector<Quad> quads;
    for (std::size_t i = 0; i + 3 < vertices.size(); i += 4) {
        const std::vector<engine::UIVertex> four(vertices.begin() + i, vertices.begin() + i + 4);
        Quad q;
        q.box = BoundsOf(four);
        // Vertices 0 and 2 are taken as opposite corners; min and max make the result independent
        // of which way the glyph lies in the atlas.
        q.uvMin = {std::min(four[0].uv.x, four[2].uv.x), std::min(four[0].uv.y, four[2].uv.y)};
        q.uvMax = {std::max(four[0].uv.x, four[2].uv.x), std::max(four[0].uv.y, four[2].uv.y)};
        q.color = four[0].color;
        quads.push_back(q);
    }
    return quads;
}

class TextFixture : public ::testing::Test {
protected:
    void SetUp() override {
        font = engine::Font::Default();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without a
        // font.
        ASSERT_NE(font, nullptr) << "the default font must load";
        settings.font = font.get();
        settings.fontSize = 20;
        settings.generationExtents = {400, 200};
        settings.pivot = {0.5f, 0.5f};
    }

    std::vector<engine::UIVertex> Generate(std::string_view text) {
        std::vector<engine::UIVertex> vertices;
        generator.Populate(text, settings, vertices);
        return vertices;
    }
    std::vector<Quad> Quads(std::string_view text) { return QuadsOf(Generate(text)); }
    float Width(std::string_view text) { return generator.GetPreferredWidth(text, settings); }
    float Height(std::string_view text) { return generator.GetPreferredHeight(text, settings); }
    // The rectangle in local units, with the pivot at the origin. The defaults give x from -200 to
    // 200 and y from -100 to 100.
    engine::Rect Area() const {
        const auto& size = settings.generationExtents;
        return {-settings.pivot.x * size.x, -settings.pivot.y * size.y, size.x, size.y};
    }

    // Owns a share of the font for which settings keeps only a raw pointer. It is declared first
    // and so destroyed last, after the settings and the generator.
    std::shared_ptr<engine::Font> font;
    engine::TextGenerationSettings settings;
    engine::TextGenerator generator;
};

}  // namespace quill::test

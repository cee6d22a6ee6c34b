/*
 * Builds small atlases over a 64x32 texture and checks both outcomes of adding a sprite. Accepted
 * sprites keep the order they were added in, can be looked up by name and share the atlas's
 * texture. Refused ones come back as null, leave the atlas as it was and log one error.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Debug.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

TEST(SpriteAtlas, SpritesAreFoundByNameAndShareTheAtlasTexture) {
    auto texture = std::make_shared<Texture2D>(64, 32);
    SpriteAtlas atlas(texture, "icons");
    ASSERT_TRUE(atlas.Add("coin", Rect(0, 0, 16, 16)));
    ASSERT_TRUE(atlas.Add("gem", Rect(16, 0, 32, 16), {0, 0}, 32));

    ASSERT_EQ(atlas.spriteCount(), 2);
    EXPECT_EQ(atlas.spriteAt(0)->name(), "coin");
    EXPECT_EQ(atlas.spriteAt(1)->name(), "gem");
    const Sprite* gem = atlas.Find("gem");
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->texture(), texture);
    EXPECT_EQ(gem->rect(), Rect(16, 0, 32, 16));
    EXPECT_EQ(gem->pixelsPerUnit(), 32);
    // Both routes must lead to the same Sprite object, so the pointers are compared, not the
    // contents.
    EXPECT_EQ(atlas.GetSprite("coin").get(), atlas.spriteAt(0).get());
    EXPECT_EQ(atlas.Find("star"), nullptr);
    EXPECT_EQ(atlas.GetSprite(""), nullptr);
}

TEST(SpriteAtlas, ANameTakenOrMissingOrARectOffTheTextureIsRefusedAndLogged) {
    LogCapture log;
    SpriteAtlas atlas(std::make_shared<Texture2D>(64, 32), "icons");
    ASSERT_TRUE(atlas.Add("coin", Rect(0, 0, 16, 16)));
    struct Case {
        const char* name;
        Rect rect;
        const char* logged;
    };
    // The wide rect starts at 32 and is 64 across, so it would end at 96 on a texture 64 wide. The
    // other two rects would fit, which leaves the name as the cause.
    for (const Case& c : {Case{"coin", Rect(16, 0, 16, 16), "already holds a sprite named 'coin'"},
                          Case{"", Rect(16, 0, 16, 16), "a sprite needs a name"},
                          Case{"wide", Rect(32, 0, 64, 16), "non-empty part of the 64x32"}}) {
        // Cleared so that the count of one error below belongs to this case alone.
        log.Clear();
        EXPECT_EQ(atlas.Add(c.name, c.rect), nullptr) << c.name;
        EXPECT_TRUE(log.Contains(c.logged)) << c.name;
        EXPECT_EQ(log.messages(LogType::Error).size(), 1u) << c.name;
    }
    EXPECT_EQ(atlas.spriteCount(), 1);
    EXPECT_EQ(atlas.Find("coin")->rect(), Rect(0, 0, 16, 16)) << "the first coin stays";
}

}  // namespace
}  // namespace engine

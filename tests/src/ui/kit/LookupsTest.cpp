/*
 * Checks two lookup tables that turn a value into a sprite. The first takes a number and returns
 * the sprite of the highest key it has reached, the second takes a text key and returns the name
 * of a sprite in an atlas. Both also fill a preview from `previewValue`, which changes only when
 * UpdatePreview is called. They treat a key given twice in opposite ways: the number table uses
 * the later entry, the text table the first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture2D.h"
#include "src/ui/kit/AtlasLookups.h"
#include "src/ui/kit/SpriteLookups.h"

namespace Quillmere::UI_Kit::Sprites::Lookups {
namespace {

using ::testing::ElementsAre;

// The tests tell sprites apart by name alone, so a tiny blank texture is enough.
std::shared_ptr<engine::Sprite> Named(const char* name) {
    auto sprite =
        engine::Sprite::Create(std::make_shared<engine::Texture2D>(2, 2), engine::Rect(0, 0, 2, 2));
    sprite->SetName(name);
    return sprite;
}

TEST(SpriteLookupsTable, AValueGetsTheSpriteOfTheGreatestKeyNotAboveIt) {
    SpriteLookups table;
    table.defaultTexture = Named("none");
    // Listed out of order, with a key given twice.
    table.lookups = {{10, Named("gold")},
                     {0, Named("bronze")},
                     {5, Named("silver")},
                     {10, Named("gold, later")}};
    // With the keys 0, 5 and 10, the value 7 falls back to 5 and 1000 to 10, while -1 lies below
    // them all and gets the default.
    struct Case {
        int value;
        const char* sprite;
    };
    for (const Case c : {Case{7, "silver"}, Case{-1, "none"}, Case{0, "bronze"}, Case{4, "bronze"},
                         Case{5, "silver"}, Case{10, "gold, later"}, Case{1000, "gold, later"}}) {
        ASSERT_TRUE(table.Get(c.value)) << c.value;
        EXPECT_EQ(table.Get(c.value)->name(), c.sprite) << c.value;
    }
    table.previewValue = 6;
    table.UpdatePreview();
    EXPECT_EQ(table.preview->name(), "silver");

    // With neither entries nor a default there is nothing to return but null.
    SpriteLookups empty;
    EXPECT_EQ(empty.Get(3), nullptr);
}

// The entries leave "heart" without a key, repeat the key "gold", and name a "coin_old" that the
// atlas does not hold.
struct Atlas : ::testing::Test {
    AtlasLookups table;
    Atlas() {
        table.atlas = std::make_shared<engine::SpriteAtlas>(
            std::make_shared<engine::Texture2D>(48, 16), "currencies");
        table.atlas->Add("coin_gold", engine::Rect(0, 0, 16, 16));
        table.atlas->Add("gem_blue", engine::Rect(16, 0, 16, 16));
        table.atlas->Add("heart", engine::Rect(32, 0, 16, 16));
        table.lookups = {{"gold", "coin_gold"}, {"gems", "gem_blue"}, {"gold", "coin_old"}};
    }
};

TEST_F(Atlas, AKeyGivesTheSpriteNameOfItsFirstEntry) {
    EXPECT_EQ(table.Get("gold"), "coin_gold");
    EXPECT_EQ(table.Get("gems"), "gem_blue");
    EXPECT_EQ(table.Get("lives"), "");
    EXPECT_EQ(table.Get(""), "");
    table.previewValue = "gems";
    table.UpdatePreview();
    ASSERT_TRUE(table.preview);
    EXPECT_EQ(table.preview->name(), "gem_blue");
    // An unknown key has to clear the preview, not leave the gem from the call before.
    table.previewValue = "lives";
    table.UpdatePreview();
    EXPECT_FALSE(table.preview);
}

TEST_F(Atlas, AddingFromTheAtlasListsOnlyTheSpritesNoEntryGivesYet) {
    table.AddAllFromAtlas();
    // The second call finds "heart" already listed, so the table stays at 3 + 1 = 4 entries.
    table.AddAllFromAtlas();
    ASSERT_EQ(table.lookups.size(), 4u);
    EXPECT_EQ(table.lookups[3].Value, "heart");
    // The new entry gets the sprite name but a blank key, which is still to be filled in.
    EXPECT_EQ(table.lookups[3].Key, "");
    EXPECT_THAT(table.GetPreviewValue(), ElementsAre("gold", "gems", "gold", ""));

    // Without an atlas both calls must do nothing.
    AtlasLookups noAtlas;
    noAtlas.AddAllFromAtlas();
    noAtlas.UpdatePreview();
    EXPECT_TRUE(noAtlas.lookups.empty());
    EXPECT_FALSE(noAtlas.preview);
}

}  // namespace
}  // namespace Quillmere::UI_Kit::Sprites::Lookups

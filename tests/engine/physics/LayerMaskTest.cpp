/*
 * Checks the table of layer names in both directions, the masks built from names, and the matrix
 * of ignored layer pairs. The name and mask tests run without a Runtime; the matrix test creates
 * one first.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

using namespace engine;

namespace {

TEST(LayerMaskTest, NamedLayersHaveTheirNumbers) {
    const std::pair<const char*, int> layers[] = {
        {"Default", 0},     {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4},
        {"UI", 5},          {"World", 8},         {"Player", 9},         {"Enemy", 10},
        {"Projectile", 11}, {"Coin", 12},
    };
    for (const auto& [name, number] : layers) {
        EXPECT_EQ(LayerMask::NameToLayer(name), number) << name;
        EXPECT_EQ(LayerMask::LayerToName(number), name);
    }
}

TEST(LayerMaskTest, UnknownNamesAndNumbersHaveNoLayer) {
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::NameToLayer("world"), -1);
    // Number 3 is within 0..31 but has no name, while 32 and -1 are outside.
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    EXPECT_EQ(LayerMask::LayerToName(-1), "");
}

TEST(LayerMaskTest, GetMaskSetsTheBitsOfKnownNames) {
    EXPECT_EQ(LayerMask::GetMask({"World", "Enemy"}), (1 << 8) | (1 << 10));
    // An unknown name adds no bit, and a repeated one still sets its bit once.
    EXPECT_EQ(LayerMask::GetMask({"Enemy", "Nope", "Enemy"}), 1 << 10);
    EXPECT_EQ(LayerMask::GetMask({}), 0);
}

TEST(LayerMaskTest, LayerMatrixRefusesLayersOutOfRange) {
    Runtime rt;
    LogCapture log;
    Physics::IgnoreLayerCollision(3, 32);
    EXPECT_TRUE(log.Contains("outside 0..31"));
    // Layer 31 is the last valid one, and the refused call must not have changed it.
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 31));
    Physics::IgnoreLayerCollision(3, 31);
    // Set as (3, 31) and read as (31, 3): the order of a pair does not matter.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(31, 3));
}

}  // namespace

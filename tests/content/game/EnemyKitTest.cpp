// The merged meshes the enemy kinds are drawn with: their coarse forms are the pieces' own coarse
// forms, placed as the full form places them, and taken no earlier than any piece alone would be.

#include <gtest/gtest.h>

#include <cmath>

#include "content/game/EnemyKit.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"

namespace {

using content::fight::MergedMesh;
using engine::PrimitiveType;
using engine::Vector3;

TEST(MergedMeshTest, CoarseFormsMergeThePiecesCoarseFormsInTheSamePlaces) {
    const auto& ball = engine::Primitives::Get(PrimitiveType::Sphere);
    const auto& cone = content::fight::ConeMesh();
    ASSERT_FALSE(ball->detailLevels().empty());
    ASSERT_TRUE(cone->detailLevels().empty());
    // A big ball, a small one far off, and a cone without levels of its own.
    const auto merged = MergedMesh("Figure", {{ball, {0, 1, 0}, {2, 2, 2}},
                                              {ball, {3, 0, 0}, Vector3::one * 0.2f},
                                              {cone, {0, 2, 0}, {0.5f, 1, 0.5f}}});
    const auto& levels = merged->detailLevels();
    ASSERT_EQ(levels.size(), ball->detailLevels().size());
    for (std::size_t k = 0; k < levels.size(); ++k) {
        const engine::Mesh& coarse = *levels[k].mesh;
        const engine::Mesh& own = *ball->detailLevels()[k].mesh;
        SCOPED_TRACE(k);
        EXPECT_EQ(coarse.vertexCount(), 2 * own.vertexCount() + cone->vertexCount());
        EXPECT_EQ(coarse.triangles().size(), 2 * own.triangles().size() + cone->triangles().size());
        EXPECT_EQ(coarse.normals().size(), coarse.vertices().size());
        EXPECT_LT(coarse.vertexCount(), merged->vertexCount());
        // Same place and size: the outline does not jump when the level changes.
        const engine::Bounds& a = coarse.bounds();
        const engine::Bounds& b = merged->bounds();
        EXPECT_LT((a.center - b.center).magnitude(), 0.1f);
        EXPECT_LT((a.size() - b.size()).magnitude(), 0.15f * b.size().magnitude());
    }
    // The big ball fills most of the whole: its share sets when a level is taken, and that is
    // never earlier than the ball alone at its size would take it.
    const float whole = merged->bounds().size().magnitude();
    const float bigBall = std::sqrt(3.0f) * 2.0f;
    for (std::size_t k = 0; k < levels.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_LE(levels[k].belowPixels,
                  ball->detailLevels()[k].belowPixels * whole / bigBall * 1.001f);
    }
    // Drawn large it stays the full form, drawn small it takes the coarsest.
    EXPECT_EQ(&merged->AtScreenSize(1e4f), merged.get());
    EXPECT_EQ(&merged->AtScreenSize(1.0f), levels.back().mesh.get());
}

TEST(MergedMeshTest, PiecesWithoutLevelsMakeNoLevels) {
    const auto& cone = content::fight::ConeMesh();
    const auto merged = MergedMesh(
        "Spikes", {{cone, Vector3::zero, Vector3::one}, {cone, {1, 0, 0}, Vector3::one}});
    EXPECT_TRUE(merged->detailLevels().empty());
    EXPECT_EQ(merged->vertexCount(), 2 * cone->vertexCount());
}

}  // namespace

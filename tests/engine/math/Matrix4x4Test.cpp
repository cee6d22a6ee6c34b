/*
 * Checks how matrices are built, multiplied, inverted and used for projection. Transform results
 * are compared with the same steps done by vectors and quaternions, and the rest with numbers that
 * can be worked out by hand. The TRS and inverse tests run over one shared list of placements, so
 * a row added there is exercised by both. Vector comparisons use ==, which tolerates small
 * rounding differences.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;

namespace {

struct Placement {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

// The list is built on the first call and then lives until the program ends, so the returned
// reference stays valid. Building it late also keeps it independent of the order in which
// constants such as Vector3::zero are initialised in other translation units. The rows go from the
// identity to uneven scale with a tilted rotation, and end with a mirrored x axis.
const std::vector<Placement>& Placements() {
    static const std::vector<Placement> placements = {
        {Vector3::zero, Quaternion::identity, Vector3::one},
        {Vector3(1.0f, 2.0f, 3.0f), Quaternion::Euler(0.0f, 90.0f, 0.0f), Vector3::one},
        {Vector3(-5.0f, 0.5f, 10.0f), Quaternion::Euler(30.0f, -45.0f, 10.0f),
         Vector3(2.0f, 3.0f, 0.5f)},
        {Vector3(0.0f, -1.0f, 0.0f), Quaternion::AngleAxis(200.0f, Vector3(1.0f, 1.0f, 1.0f)),
         Vector3(-1.0f, 1.0f, 4.0f)},
    };
    return placements;
}

TEST(Matrix4x4, TrsScalesThenRotatesThenTranslates) {
    const Vector3 point(0.5f, -2.0f, 3.0f);
    for (const Placement& p : Placements()) {
        const Matrix4x4 m = Matrix4x4::TRS(p.position, p.rotation, p.scale);
        // The expected point is computed without a matrix, so an error in TRS cannot cancel itself
        // out.
        const Vector3 expected = p.position + p.rotation * Vector3::Scale(p.scale, point);
        EXPECT_EQ(m.MultiplyPoint3x4(point), expected) << p.rotation;
        EXPECT_EQ(m.MultiplyPoint(point), expected) << p.rotation;
        // A direction takes the scale and rotation but not the position.
        EXPECT_EQ(m.MultiplyVector(point), p.rotation * Vector3::Scale(p.scale, point));
        // With w = 1 the fourth column is added once, which makes the product agree with the point
        // functions.
        EXPECT_EQ(m * Vector4(point.x, point.y, point.z, 1.0f),
                  Vector4(expected.x, expected.y, expected.z, 1.0f));
        EXPECT_EQ(m.GetPosition(), p.position);
    }
}

TEST(Matrix4x4, InverseUndoesTheTransform) {
    const Vector3 point(4.0f, -1.0f, 2.5f);
    for (const Placement& p : Placements()) {
        const Matrix4x4 m = Matrix4x4::TRS(p.position, p.rotation, p.scale);
        const Matrix4x4 inverse = m.inverse();
        // Both orders are checked, followed by a point sent there and back.
        EXPECT_EQ(m * inverse, Matrix4x4::identity) << m;
        EXPECT_EQ(inverse * m, Matrix4x4::identity) << m;
        EXPECT_EQ(inverse.MultiplyPoint3x4(m.MultiplyPoint3x4(point)), point) << m;
    }
    // A perspective matrix has a last row other than 0, 0, 0, 1, so an inverse that handled only
    // affine matrices would fail here.
    const Matrix4x4 projection = Matrix4x4::Perspective(60.0f, 1.5f, 0.3f, 100.0f);
    EXPECT_EQ(projection * projection.inverse(), Matrix4x4::identity);
    // Flattening y cannot be undone: the determinant is 0, and the inverse is then the zero
    // matrix.
    EXPECT_EQ(Matrix4x4::Scale(Vector3(1.0f, 0.0f, 1.0f)).inverse(), Matrix4x4::zero);
}

TEST(Matrix4x4, DeterminantIsTheVolumeScale) {
    const Matrix4x4 m =
        Matrix4x4::TRS(Vector3(7.0f, 8.0f, 9.0f), Quaternion::Euler(10.0f, 20.0f, 30.0f),
                       Vector3(2.0f, 3.0f, 4.0f));
    // Only the scale counts, 2 * 3 * 4 = 24; rotation and translation leave volume alone. The
    // mirrored scale below turns the sign negative.
    EXPECT_NEAR(m.determinant(), 24.0f, 1e-4f);
    EXPECT_NEAR(Matrix4x4::Scale(Vector3(-1.0f, 1.0f, 1.0f)).determinant(), -1.0f, 1e-6f);
    EXPECT_EQ(Matrix4x4::zero.determinant(), 0.0f);
}

TEST(Matrix4x4, ProductsApplyTheRightHandSideFirst) {
    const Vector3 t(1.0f, 2.0f, 3.0f);
    const Quaternion q = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    const Vector3 p = Vector3::forward;
    // Forward turns into (1, 0, 0) and then moves to (2, 2, 3). In the other order (1, 2, 4) is
    // turned, giving (4, 2, -1), so a swapped product cannot pass.
    EXPECT_EQ((Matrix4x4::Translate(t) * Matrix4x4::Rotate(q)).MultiplyPoint(p), t + q * p);
    EXPECT_EQ((Matrix4x4::Rotate(q) * Matrix4x4::Translate(t)).MultiplyPoint(p), q * (t + p));
    EXPECT_EQ(Matrix4x4::TRS(t, q, Vector3::one),
              Matrix4x4::Translate(t) * Matrix4x4::Rotate(q) * Matrix4x4::Scale(Vector3::one));
}

TEST(Matrix4x4, ElementsAreRowColumnStoredByColumn) {
    Matrix4x4 m = Matrix4x4::Translate(Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(m.m03, 1.0f);
    EXPECT_EQ(m.m13, 2.0f);
    EXPECT_EQ(m.m23, 3.0f);
    // The flat index is column * 4 + row, so element 12 is row 0 of column 3, the x translation.
    EXPECT_EQ(m[12], 1.0f);
    EXPECT_EQ(m(1, 3), 2.0f);
    EXPECT_EQ(m.GetColumn(3), Vector4(1.0f, 2.0f, 3.0f, 1.0f));
    EXPECT_EQ(m.GetRow(0), Vector4(1.0f, 0.0f, 0.0f, 1.0f));
    m.SetColumn(1, Vector4(5.0f, 6.0f, 7.0f, 8.0f));
    EXPECT_EQ(m.m01, 5.0f);
    EXPECT_EQ(m.m31, 8.0f);
    // Row and column change places, so the 5 written to row 0, column 1 is now read from row 1,
    // column 0.
    EXPECT_EQ(m.transpose().m10, 5.0f);
    EXPECT_EQ(m.transpose().transpose(), m);
    EXPECT_TRUE(Matrix4x4().isIdentity());
}

TEST(Matrix4x4, ProjectionsFollowGlClipSpace) {
    const float zNear = 0.5f;
    const float zFar = 50.0f;
    const Matrix4x4 perspective = Matrix4x4::Perspective(90.0f, 2.0f, zNear, zFar);
    // The camera looks along negative z, hence the minus signs: the near plane lands on -1 and the
    // far plane on +1. MultiplyPoint must divide by w for this to hold.
    EXPECT_NEAR(perspective.MultiplyPoint(Vector3(0.0f, 0.0f, -zNear)).z, -1.0f, 1e-5f);
    EXPECT_NEAR(perspective.MultiplyPoint(Vector3(0.0f, 0.0f, -zFar)).z, 1.0f, 1e-5f);
    // 90 degrees vertically: the top edge at depth d is at height d; the aspect widens x.
    EXPECT_NEAR(perspective.MultiplyPoint(Vector3(20.0f, 10.0f, -10.0f)).x, 1.0f, 1e-5f);
    EXPECT_NEAR(perspective.MultiplyPoint(Vector3(20.0f, 10.0f, -10.0f)).y, 1.0f, 1e-5f);

    // The planes are given as distances, so near 1 and far 11 lie at z = -1 and z = -11. The two
    // opposite corners of the box must reach the opposite corners of the clip cube.
    const Matrix4x4 ortho = Matrix4x4::Ortho(-4.0f, 4.0f, -2.0f, 2.0f, 1.0f, 11.0f);
    EXPECT_EQ(ortho.MultiplyPoint(Vector3(-4.0f, -2.0f, -1.0f)), Vector3(-1.0f, -1.0f, -1.0f));
    EXPECT_EQ(ortho.MultiplyPoint(Vector3(4.0f, 2.0f, -11.0f)), Vector3(1.0f, 1.0f, 1.0f));
}

TEST(Matrix4x4, LookAtPlacesAnObjectFacingTheTarget) {
    const Vector3 from(1.0f, 5.0f, -3.0f);
    const Vector3 to(4.0f, 1.0f, 9.0f);
    const Matrix4x4 m = Matrix4x4::LookAt(from, to, Vector3::up);
    // The matrix places an object in the world and is not a view matrix, which would send this
    // position to the origin.
    EXPECT_EQ(m.GetPosition(), from);
    EXPECT_EQ(m.MultiplyVector(Vector3::forward), (to - from).normalized());
    // Up can only lean towards world up, because it must stay perpendicular to the sloping forward
    // direction (3, -4, 12) / 13.
    EXPECT_GT(m.MultiplyVector(Vector3::up).y, 0.0f);
}

}  // namespace

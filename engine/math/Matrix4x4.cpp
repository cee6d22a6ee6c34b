/*
 * Works out determinants, inverses and perspective projections, and prints matrices. determinant()
 * and inverse() both start from ComputeMinors, which widens the float elements to double, and they
 * narrow to float only at the end. No state is kept between calls, and a matrix that cannot be
 * inverted shows up only as the zero matrix returned.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <cstdio>
#include <ostream>

namespace engine {

namespace {

// The 2x2 minors of the top two rows (s) and of the bottom two rows (c), in double: together
// they give the determinant and every cofactor without cancelling away float precision.
struct Minors {
    double s0, s1, s2, s3, s4, s5;
    double c0, c1, c2, c3, c4, c5;
    double determinant;
};

// The digit names the same column pair in s and c: 0 to 5 stand for columns 01, 02, 03, 12, 13 and
// 23. The determinant and inverse() both depend on this numbering.
Minors ComputeMinors(const Matrix4x4& m) {
    auto a = [&m](int row, int column) { return static_cast<double>(m(row, column)); };
    Minors r{};
    r.s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
    r.s1 = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
    r.s2 = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
    r.s3 = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
    r.s4 = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
    r.s5 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
    r.c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
    r.c4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
    r.c3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
    r.c2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
    r.c1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
    r.c0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
    // Laplace expansion: each s multiplies the c over the two columns it leaves out, so s1
    // (columns 0 and 2) goes with c4 (columns 1 and 3).
    r.determinant =
        r.s0 * r.c5 - r.s1 * r.c4 + r.s2 * r.c3 + r.s3 * r.c2 - r.s4 * r.c1 + r.s5 * r.c0;
    return r;
}

}  // namespace

// Narrowing can turn a tiny determinant into 0: a uniform scale of 1e-16 gives about 1e-48, below
// float range, yet inverse() still inverts it because it tests the double.
float Matrix4x4::determinant() const {
    return static_cast<float>(ComputeMinors(*this).determinant);
}

Matrix4x4 Matrix4x4::inverse() const {
    const Minors n = ComputeMinors(*this);
    // Only an exact 0 counts as singular, so a nearly singular matrix is still inverted and gets
    // very large elements. NaN or infinite elements end up here too.
    if (n.determinant == 0.0 || !std::isfinite(n.determinant)) return zero;
    auto a = [this](int row, int column) { return static_cast<double>((*this)(row, column)); };
    const double k = 1.0 / n.determinant;
    // The transposed cofactor matrix times 1 / determinant. The left two columns combine the
    // source's top rows with c, the right two its bottom rows with s.
    const double inv[4][4] = {{(a(1, 1) * n.c5 - a(1, 2) * n.c4 + a(1, 3) * n.c3) * k,
                               (-a(0, 1) * n.c5 + a(0, 2) * n.c4 - a(0, 3) * n.c3) * k,
                               (a(3, 1) * n.s5 - a(3, 2) * n.s4 + a(3, 3) * n.s3) * k,
                               (-a(2, 1) * n.s5 + a(2, 2) * n.s4 - a(2, 3) * n.s3) * k},
                              {(-a(1, 0) * n.c5 + a(1, 2) * n.c2 - a(1, 3) * n.c1) * k,
                               (a(0, 0) * n.c5 - a(0, 2) * n.c2 + a(0, 3) * n.c1) * k,
                               (-a(3, 0) * n.s5 + a(3, 2) * n.s2 - a(3, 3) * n.s1) * k,
                               (a(2, 0) * n.s5 - a(2, 2) * n.s2 + a(2, 3) * n.s1) * k},
                              {(a(1, 0) * n.c4 - a(1, 1) * n.c2 + a(1, 3) * n.c0) * k,
                               (-a(0, 0) * n.c4 + a(0, 1) * n.c2 - a(0, 3) * n.c0) * k,
                               (a(3, 0) * n.s4 - a(3, 1) * n.s2 + a(3, 3) * n.s0) * k,
                               (-a(2, 0) * n.s4 + a(2, 1) * n.s2 - a(2, 3) * n.s0) * k},
                              {(-a(1, 0) * n.c3 + a(1, 1) * n.c1 - a(1, 2) * n.c0) * k,
                               (a(0, 0) * n.c3 - a(0, 1) * n.c1 + a(0, 2) * n.c0) * k,
                               (-a(3, 0) * n.s3 + a(3, 1) * n.s1 - a(3, 2) * n.s0) * k,
                               (a(2, 0) * n.s3 - a(2, 1) * n.s1 + a(2, 2) * n.s0) * k}};
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            result(row, column) = static_cast<float>(inv[row][column]);
        }
    }
    return result;
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
    const float cotangent = 1.0f / std::tan(fov * Mathf::Deg2Rad * 0.5f);
    const float depth = zNear - zFar;
    // Starting from zero keeps m33 at 0, so with m32 = -1 clip w is exactly -z, the distance in
    // front of the viewer.
    Matrix4x4 m = zero;
    m.m00 = cotangent / aspect;
    m.m11 = cotangent;
    // With zNear 1 and zFar 3, depth is -2, m22 is -2 and m23 is -3: z = -1 gives -1 / 1 = -1 and
    // z = -3 gives 3 / 3 = 1. The two distances must differ.
    m.m22 = (zFar + zNear) / depth;
    m.m23 = 2.0f * zNear * zFar / depth;
    m.m32 = -1.0f;
    return m;
}

std::ostream& operator<<(std::ostream& os, const Matrix4x4& m) {
    // Holds one row at a time. The longest float takes 46 characters in this format, so a row
    // needs at most 189 bytes with its tabs, newline and terminator.
    char text[256];
    for (int row = 0; row < 4; ++row) {
        std::snprintf(text, sizeof text, "%.5f\t%.5f\t%.5f\t%.5f\n", m(row, 0), m(row, 1),
                      m(row, 2), m(row, 3));
        os << text;
    }
    return os;
}

}  // namespace engine

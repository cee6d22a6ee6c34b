/*
 * Keeps sixteen named floats and reaches them either by name, in the transforms written out by
 * hand, or by index, where operator() turns row and column into one number and operator[] looks it
 * up in a table of member pointers. Translate, Rotate, Scale and LookAt all go through TRS, which
 * takes its axes from Quaternion::RotatedAxes. The constants, the table and the functions that use
 * them are defined after the struct, because they need the complete type. Much of the arithmetic
 * is constexpr, so fixed matrices can be built at compile time.
 */
#pragma once
// A 4x4 float matrix acting on column vectors (M * v), stored column by column; mRC is row R,
// column C. Transforms build their world matrices with TRS; projections follow the GL clip
// conventions (view space looks down -Z, clip z in [-w, w]).
// A default-constructed matrix is the identity.

#include <cassert>
#include <iosfwd>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Matrix4x4 {
    // Each line is one column, not one row, so the text reads as the transpose of the matrix. The
    // constructor's initialiser list and kMatrixElements follow the same order.
    float m00 = 1.0f, m10 = 0.0f, m20 = 0.0f, m30 = 0.0f;
    float m01 = 0.0f, m11 = 1.0f, m21 = 0.0f, m31 = 0.0f;
    float m02 = 0.0f, m12 = 0.0f, m22 = 1.0f, m32 = 0.0f;
    float m03 = 0.0f, m13 = 0.0f, m23 = 0.0f, m33 = 1.0f;

    constexpr Matrix4x4() = default;
    // Takes columns, not rows; transpose() relies on this by passing rows in their place. Each w
    // lands in the bottom row.
    constexpr Matrix4x4(const Vector4& column0, const Vector4& column1, const Vector4& column2,
                        const Vector4& column3)
        : m00(column0.x),
          m10(column0.y),
          m20(column0.z),
          m30(column0.w),
          m01(column1.x),
          m11(column1.y),
          m21(column1.z),
          m31(column1.w),
          m02(column2.x),
          m12(column2.y),
          m22(column2.z),
          m32(column2.w),
          m03(column3.x),
          m13(column3.y),
          m23(column3.z),
          m33(column3.w) {}

    // Only declared here, since a constexpr member of the struct's own type cannot be defined
    // while the type is incomplete.
    static const Matrix4x4 identity;
    static const Matrix4x4 zero;

    // Element by column-major index: row + 4 * column.
    constexpr float& operator[](int index);
    constexpr float operator[](int index) const;
    // Element (2, 3) is index 2 + 4 * 3 = 14, which is m23. Row and column must each be 0 to 3:
    // the assert sees only the combined index, and (4, 0) would pass as m01.
    constexpr float& operator()(int row, int column) { return (*this)[row + 4 * column]; }
    constexpr float operator()(int row, int column) const { return (*this)[row + 4 * column]; }

    constexpr Vector4 GetColumn(int index) const {
        return {(*this)(0, index), (*this)(1, index), (*this)(2, index), (*this)(3, index)};
    }
    constexpr Vector4 GetRow(int index) const {
        return {(*this)(index, 0), (*this)(index, 1), (*this)(index, 2), (*this)(index, 3)};
    }
    constexpr void SetColumn(int index, const Vector4& column) {
        for (int row = 0; row < 4; ++row) {
            (*this)(row, index) = column[row];
        }
    }
    constexpr void SetRow(int index, const Vector4& row) {
        for (int column = 0; column < 4; ++column) {
            (*this)(index, column) = row[column];
        }
    }
    // Translation sits in the last column, where TRS puts it.
    constexpr Vector3 GetPosition() const { return {m03, m13, m23}; }

    // The zero matrix when the matrix is singular.
    Matrix4x4 inverse() const;
    constexpr Matrix4x4 transpose() const;
    float determinant() const;
    constexpr bool isIdentity() const;

    // Full transform with the projective divide by w.
    constexpr Vector3 MultiplyPoint(const Vector3& point) const {
        // With a Perspective matrix w is the depth in front of the viewer, and dividing by it
        // makes distant things smaller. A point whose w is 0 has no finite image. For a matrix
        // from TRS w is 1, and MultiplyPoint3x4 gives the same result without the division.
        const float invW = 1.0f / (m30 * point.x + m31 * point.y + m32 * point.z + m33);
        return {(m00 * point.x + m01 * point.y + m02 * point.z + m03) * invW,
                (m10 * point.x + m11 * point.y + m12 * point.z + m13) * invW,
                (m20 * point.x + m21 * point.y + m22 * point.z + m23) * invW};
    }
    // Affine transform: the bottom row is taken as (0, 0, 0, 1).
    constexpr Vector3 MultiplyPoint3x4(const Vector3& point) const {
        return {m00 * point.x + m01 * point.y + m02 * point.z + m03,
                m10 * point.x + m11 * point.y + m12 * point.z + m13,
                m20 * point.x + m21 * point.y + m22 * point.z + m23};
    }
    // Directions: rotation and scale only, no translation.
    constexpr Vector3 MultiplyVector(const Vector3& vector) const {
        // Leaves out m03, m13 and m23, so moving an object does not change its directions. The
        // length is not restored: a scale of 2 doubles it.
        return {m00 * vector.x + m01 * vector.y + m02 * vector.z,
                m10 * vector.x + m11 * vector.y + m12 * vector.z,
                m20 * vector.x + m21 * vector.y + m22 * vector.z};
    }

    // Scales, then rotates, then translates.
    static constexpr Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation,
                                   const Vector3& scale);
    static constexpr Matrix4x4 Translate(const Vector3& vector) {
        return TRS(vector, Quaternion::identity, Vector3::one);
    }
    static constexpr Matrix4x4 Rotate(const Quaternion& rotation) {
        return TRS(Vector3::zero, rotation, Vector3::one);
    }
    static constexpr Matrix4x4 Scale(const Vector3& scale) {
        return TRS(Vector3::zero, Quaternion::identity, scale);
    }
    // fov is the vertical field of view in degrees.
    static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);
    static constexpr Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear,
                                     float zFar);
    // The placement of an object at from that faces to, its up as near up as the two allow.
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
        // This places an object and is not a view matrix: the object's +Z axis points at the
        // target, while the projections look down -Z. When from equals to, LookRotation gets a
        // zero forward and returns the identity, leaving a plain translation.
        return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one);
    }

    // The product applies b first, then a, since (a * b) * v equals a * (b * v). Order matters:
    // Translate * Scale leaves the offset alone, Scale * Translate scales it too.
    friend constexpr Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
        Matrix4x4 result = zero;
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column) {
                float sum = 0.0f;
                for (int k = 0; k < 4; ++k) {
                    sum += a(row, k) * b(k, column);
                }
                result(row, column) = sum;
            }
        }
        return result;
    }
    // Nothing is divided by w here: v.w = 1 picks up the translation, v.w = 0 ignores it, and the
    // result keeps its clip-space w.
    friend constexpr Vector4 operator*(const Matrix4x4& m, const Vector4& v) {
        return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w,
                m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
                m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w,
                m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
    }
    // Follows Vector4's own == column by column, while isIdentity() compares the floats directly.
    friend constexpr bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
        return a.GetColumn(0) == b.GetColumn(0) && a.GetColumn(1) == b.GetColumn(1) &&
               a.GetColumn(2) == b.GetColumn(2) && a.GetColumn(3) == b.GetColumn(3);
    }

    // Four rows of five decimals, tab separated.
    friend std::ostream& operator<<(std::ostream& os, const Matrix4x4& m);
};

namespace detail {

// Entry row + 4 * column must name that element, or every indexed access goes wrong. Member
// pointers are used because stepping a float pointer from m00 across separate fields is undefined
// and not allowed in constant expressions.
inline constexpr float Matrix4x4::*kMatrixElements[16] = {
    &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30,
    &Matrix4x4::m01, &Matrix4x4::m11, &Matrix4x4::m21, &Matrix4x4::m31,
    &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
    &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33};

}  // namespace detail

inline constexpr Matrix4x4 Matrix4x4::identity{};
// The columns have to be given explicitly, as a default-constructed matrix would be the identity.
inline constexpr Matrix4x4 Matrix4x4::zero{Vector4::zero, Vector4::zero, Vector4::zero,
                                           Vector4::zero};

constexpr float& Matrix4x4::operator[](int index) {
    // The check vanishes when NDEBUG is defined, so callers must keep the index in range
    // themselves.
    assert(index >= 0 && index < 16 && "Matrix4x4 index must be 0 to 15 (row + 4 * column)");
    return this->*detail::kMatrixElements[index];
}

constexpr float Matrix4x4::operator[](int index) const {
    assert(index >= 0 && index < 16 && "Matrix4x4 index must be 0 to 15 (row + 4 * column)");
    return this->*detail::kMatrixElements[index];
}

constexpr Matrix4x4 Matrix4x4::transpose() const {
    return {GetRow(0), GetRow(1), GetRow(2), GetRow(3)};
}

constexpr bool Matrix4x4::isIdentity() const {
    for (int i = 0; i < 16; ++i) {
        // Compares exactly, with no tolerance: a matrix multiplied by its inverse may miss by
        // rounding and return false.
        if ((*this)[i] != identity[i]) return false;
    }
    return true;
}

constexpr Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation,
                                   const Vector3& scale) {
    // RotatedAxes does not normalise, so rotation must be a unit quaternion or the axes come out
    // distorted.
    const Quaternion::Basis b = rotation.RotatedAxes();
    // Scaling each whole rotated axis by its own factor is what makes scale act before rotation.
    // With no rotation, scale (2, 3, 4) and position (5, 6, 7), the point (1, 1, 1) goes to (7, 9,
    // 11).
    return {Vector4(b.right.x * scale.x, b.right.y * scale.x, b.right.z * scale.x, 0.0f),
            Vector4(b.up.x * scale.y, b.up.y * scale.y, b.up.z * scale.y, 0.0f),
            Vector4(b.forward.x * scale.z, b.forward.y * scale.z, b.forward.z * scale.z, 0.0f),
            Vector4(position.x, position.y, position.z, 1.0f)};
}

constexpr Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear,
                                     float zFar) {
    // Starts as the identity, so m33 stays 1 and w is left alone: size does not depend on depth.
    Matrix4x4 m;
    // Each axis is scaled to length 2 and then centred. With left 0 and right 800, m00 is 0.0025
    // and m03 is -1, so x = 0 maps to -1 and x = 800 to 1. Opposite bounds must differ.
    m.m00 = 2.0f / (right - left);
    m.m11 = 2.0f / (top - bottom);
    // Negative because view space looks down -Z: with zNear 1 and zFar 3, m22 is -1 and m23 is -2,
    // taking z = -1 to -1 and z = -3 to 1.
    m.m22 = -2.0f / (zFar - zNear);
    m.m03 = -(right + left) / (right - left);
    m.m13 = -(top + bottom) / (top - bottom);
    m.m23 = -(zFar + zNear) / (zFar - zNear);
    return m;
}

}  // namespace engine

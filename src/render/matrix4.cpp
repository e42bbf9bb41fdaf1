/*
 * Builds and combines 4 x 4 transforms. The make* methods overwrite the matrix in place, and both
 * multiplications go through product(). Order matters: after preMultiply the other matrix acts
 * last on a point, after postMultiply it acts first.
 */
#include "render/matrix4.h"

#include "math/pi.h"
#include "math/vector.h"

#include <cmath>

namespace {

// Sums into a separate result, so either operand may be the matrix the caller then assigns to.
Matrix4 product(const Matrix4& a, const Matrix4& b)
{
    Matrix4 result;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a.at(r, k) * b.at(k, c);
            result.at(r, c) = sum;
        }
    }
    return result;
}

}  // namespace

Matrix4::Matrix4() { makeIdentity(); }

Matrix4 Matrix4::makeIdentity()
{
    // The diagonal sits at indices 0, 5, 10 and 15, the multiples of 5.
    for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
    return *this;
}

Matrix4 Matrix4::makeTranslation(float x, float y, float z)
{
    makeIdentity();
    m[3] = x;
    m[7] = y;
    m[11] = z;
    return *this;
}

Matrix4 Matrix4::makeScaling(float x, float y, float z)
{
    makeIdentity();
    m[0] = x;
    m[5] = y;
    m[10] = z;
    return *this;
}

Matrix4 Matrix4::makeRotation(float angle, float x, float y, float z)
{
    Vector axis(x, y, z);
    axis.normalize();
    x = axis.x;
    y = axis.y;
    z = axis.z;
    const double r = angle * pi / 180.0;
    const float c = static_cast<float>(std::cos(r));
    const float s = static_cast<float>(std::sin(r));
    const float t = 1.0f - c;
    // The axis-angle formula, which needs a unit axis. For 90 degrees about z, c = 0, s = 1 and t
    // = 1, so the first two rows start (0, -1, 0) and (1, 0, 0): x turns to y.
    const float rows[16] = {
        x * x * t + c,     x * y * t - z * s, x * z * t + y * s, 0.0f,
        x * y * t + z * s, y * y * t + c,     y * z * t - x * s, 0.0f,
        x * z * t - y * s, y * z * t + x * s, z * z * t + c,     0.0f,
        0.0f,              0.0f,              0.0f,              1.0f,
    };
    for (int i = 0; i < 16; ++i) m[i] = rows[i];
    return *this;
}

Matrix4 Matrix4::makeRotationX(float angle) { return makeRotation(angle, 1.0f, 0.0f, 0.0f); }

Matrix4 Matrix4::makeRotationY(float angle) { return makeRotation(angle, 0.0f, 1.0f, 0.0f); }

Matrix4 Matrix4::makeRotationZ(float angle) { return makeRotation(angle, 0.0f, 0.0f, 1.0f); }

void Matrix4::preMultiply(const Matrix4& other) { *this = product(other, *this); }

void Matrix4::postMultiply(const Matrix4& other) { *this = product(*this, other); }

void Matrix4::transform(Vector& p) const
{
    // p.x is overwritten before the y and z rows need its old value.
    const Vector in = p;
    p.x = m[0] * in.x + m[1] * in.y + m[2] * in.z + m[3];
    p.y = m[4] * in.x + m[5] * in.y + m[6] * in.z + m[7];
    p.z = m[8] * in.x + m[9] * in.y + m[10] * in.z + m[11];
}

void Matrix4::toColumnMajor(float out[16]) const
{
    for (int r = 0; r < 4; ++r) {
        // The x translation, for example, moves from m[3] to out[12].
        for (int c = 0; c < 4; ++c) out[4 * c + r] = m[4 * r + c];
    }
}

#pragma once

class Vector;

// A 4 x 4 float matrix in row-major order (element row r, column c at index 4r + c), applied to
// column vectors: a point p becomes M * (p, 1), so the translation lives in column 3.
// Each make* call overwrites the whole matrix and returns a copy of the result.
class Matrix4 {
public:
    Matrix4();  // identity
    Matrix4(const Matrix4&) = default;
    Matrix4& operator=(const Matrix4&) = default;

    Matrix4 makeIdentity();
    Matrix4 makeTranslation(float x, float y, float z);
    Matrix4 makeScaling(float x, float y, float z);
    // Rotation by `angle` degrees about the axis (x, y, z), which is normalised first; a zero axis
    // gives a matrix that maps every point onto the axis line (a degenerate, not a rotation).
    Matrix4 makeRotation(float angle, float x, float y, float z);
    Matrix4 makeRotationX(float angle);
    Matrix4 makeRotationY(float angle);
    Matrix4 makeRotationZ(float angle);

    void preMultiply(const Matrix4& m);   // this = m * this; m may be this matrix
    void postMultiply(const Matrix4& m);  // this = this * m; m may be this matrix

    // Replaces p by the first three rows of M * (p, 1).
    void transform(Vector& p) const;

    // The transpose, as glLoadMatrixf and glMultMatrixf expect.
    void toColumnMajor(float out[16]) const;

    float& at(int row, int column) { return m[4 * row + column]; }
    float at(int row, int column) const { return m[4 * row + column]; }
    const float* values() const { return m; }

private:
    float m[16];
};

/*
 * Plain component arithmetic on three floats: cross and normalize overwrite the object, the other
 * operations leave it unchanged and return a result.
 */
#include "math/vector.h"

#include <cmath>

void Vector::cross(const Vector& a, const Vector& b)
{
    x = a.y * b.z - a.z * b.y;
    y = a.z * b.x - a.x * b.z;
    z = a.x * b.y - a.y * b.x;
}

float Vector::dot(const Vector& b) const { return x * b.x + y * b.y + z * b.z; }

Vector Vector::operator+(const Vector& b) const { return Vector(x + b.x, y + b.y, z + b.z); }

Vector Vector::operator-(const Vector& b) const { return Vector(x - b.x, y - b.y, z - b.z); }

float Vector::length() const { return std::sqrt(x * x + y * y + z * z); }

void Vector::normalize()
{
    const float len = length();
    // Dividing by zero would turn the components into NaN.
    if (len == 0.0f) return;
    x /= len;
    y /= len;
    z /= len;
}

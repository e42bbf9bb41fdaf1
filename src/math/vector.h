#pragma once

// Three floats: positions, directions and velocities throughout the game, and the position type
// stored in level files (x, y, z in that order).
class Vector {
public:
    Vector() = default;
    Vector(float x, float y, float z) : x(x), y(y), z(z) {}

    void cross(const Vector& a, const Vector& b);  // this = a x b; must not alias a or b
    float dot(const Vector& b) const;
    Vector operator+(const Vector& b) const;
    Vector operator-(const Vector& b) const;
    float length() const;
    void normalize();  // a zero vector stays unchanged

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

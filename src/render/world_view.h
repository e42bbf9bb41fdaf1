#pragma once

#include "math/vector.h"

// The camera and projection the 3D view was last drawn with, and the size of that view in the
// game's 1024 x 768 layout. Kept so that a point of the layout (a mouse click) can be turned into
// a ray into the world, and so that drawings can face the eye.
class WorldView {
public:
    // Reads the current modelview and projection; the view covers layout pixels (0, 0) to
    // (width, height), with y growing downwards as the mouse reports it.
    void capture(int width, int height);
    bool captured() const { return valid; }

    // The ray through layout point (x, y): its start on the near plane and its unit direction.
    // False before the first capture or for a point outside the view.
    bool rayThrough(int x, int y, Vector& from, Vector& direction) const;
    // The layout point where a world point appears; false before the first capture or behind the eye.
    bool project(const Vector& point, float& x, float& y) const;
    // Where the eye is in the world.
    Vector eye() const;

private:
    double modelview[16] = {};
    double projection[16] = {};
    int width = 0;
    int height = 0;
    bool valid = false;
};

// How far along a ray (unit direction) it first meets a sphere; negative when it misses or the
// sphere lies behind the start.
float rayHitsSphere(const Vector& from, const Vector& direction, const Vector& centre, float radius);

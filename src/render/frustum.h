#pragma once

class Vector;

// The view frustum as six world-space planes, for skipping objects that are off screen.
// Main thread only.

// Recomputes the planes from the current projection and modelview matrices; call right after the
// camera has loaded the view.
void extractFrustum();

// 0 when the sphere is certainly outside the frustum, otherwise a positive value (callers only
// compare with 0). Always 1 while culling is switched off.
float sphereInFrustum(float x, float y, float z, float radius);
float sphereInFrustum(const Vector& centre, float radius);

void setFrustumCulling(bool enabled);

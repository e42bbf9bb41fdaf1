#pragma once

// Small curves every painting family uses.

inline float clamp01(float x) { return x < 0 ? 0 : (x > 1 ? 1 : x); }

// 0 below edge0, 1 above edge1, a smooth S-curve between (edge1 may lie below edge0 for a falling curve).
inline float smoothstep(float edge0, float edge1, float x)
{
    const float t = clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

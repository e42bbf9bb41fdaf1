#pragma once

#include "models/skin.h"

#include <cmath>

// Small painting helpers shared by the model skins.

// Distance from (u, v) to a centre in units of the ellipse radii; u wraps round (tube skins).
inline float ellipseDistance(float u, float v, float cu, float cv, float ru, float rv)
{
    const float du = std::remainder(u - cu, 1.0f) / ru, dv = (v - cv) / rv;
    return std::sqrt(du * du + dv * dv);
}

// How far up a tube skin's texel faces: +1 on top, −1 underneath (u runs round from the side).
inline float upness(float u) { return std::sin(kTau * u); }

// Darkens the edges of an area (u, v in 0..1) like a bevelled plate.
inline float bevel(float u, float v, float width)
{
    const float edge = std::fmin(std::fmin(u, 1 - u), std::fmin(v, 1 - v));
    return 0.55f + 0.45f * smoothstep(0, width, edge);
}

// A grid of rounded scales: 0 in the gaps, 1 in the middle of a scale.
inline float scales(float u, float v, float columns, float rows)
{
    const float row = std::floor(v * rows);
    const float cu = u * columns + (static_cast<int>(row) % 2) * 0.5f;
    const float fu = cu - std::floor(cu) - 0.5f, fv = v * rows - row;
    return 1 - smoothstep(0.25f, 0.55f, std::sqrt(fu * fu + (fv - 0.35f) * (fv - 0.35f) * 0.8f));
}

// A glowing colour: bright core fading to `rim` over distance d (0 centre, 1 edge).
inline Rgb glow(Rgb core, Rgb rim, float d) { return mix(core, rim, smoothstep(0, 1, d)); }

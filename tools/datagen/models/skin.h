#pragma once

#include "common/shaping.h"

#include "common/image.h"
#include "models/mesh.h"

#include <cstdint>
#include <functional>
#include <vector>

struct Rgb {
    float r = 0, g = 0, b = 0;

    Rgb operator+(Rgb o) const { return {r + o.r, g + o.g, b + o.b}; }
    Rgb operator*(float s) const { return {r * s, g * s, b * s}; }
};

// A colour as a picture stores it, each channel clamped to 0..1 first.
Image::Pixel toPixel(Rgb c);

inline Rgb mix(Rgb a, Rgb b, float t) { return a * (1 - t) + b * t; }
// Smooth value noise in [0, 1] with features about one unit apart; the same inputs give the same value.
float valueNoise(float x, float y, uint32_t seed);
// Noise summed over a few octaves, in [0, 1].
float fractalNoise(float x, float y, uint32_t seed, int octaves = 3);

// A model skin under painting, addressed in texels (s, t) as the model's texture coordinates are.
class Skin {
public:
    Skin(int width, int height);

    // Paints an area: `colour(u, v)` is asked for every texel, u and v running 0 to 1 across the area
    // as on the model. A border of two texels round the area repeats its edge so that filtering and
    // mip-mapping do not pull in the neighbouring area.
    void paint(SkinRect area, const std::function<Rgb(float u, float v)>& colour);
    Rgb at(int s, int t) const { return texels[static_cast<size_t>(t) * width + s]; }

    // The picture for a file: top row first, so t = 0 ends up as the last row.
    Image image() const;

    int width, height;

private:
    std::vector<Rgb> texels;  // row t = 0 first
};

/*
 * Paints textures from colour functions and converts them to 8-bit pictures. Channels stay
 * floating point and unclamped in the texel store until `image` converts them, so a painter may
 * overshoot. The noise functions hold no state: they hash lattice points and blend between them,
 * which makes their result repeatable.
 */
#include "models/skin.h"

#include <algorithm>
#include <cmath>

namespace {

// The unsigned casts let negative coordinates wrap, so they hash like the others.
float lattice(int x, int y, uint32_t seed)
{
    uint32_t h = static_cast<uint32_t>(x) * 0x8DA6B343u ^ static_cast<uint32_t>(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFFF) / 16777215.0f;
}

}  // namespace

float valueNoise(float x, float y, uint32_t seed)
{
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float tx = smoothstep(0, 1, x - fx), ty = smoothstep(0, 1, y - fy);
    const float top = lattice(ix, iy, seed) * (1 - tx) + lattice(ix + 1, iy, seed) * tx;
    const float bottom = lattice(ix, iy + 1, seed) * (1 - tx) + lattice(ix + 1, iy + 1, seed) * tx;
    return top * (1 - ty) + bottom * ty;
}

float fractalNoise(float x, float y, uint32_t seed, int octaves)
{
    float sum = 0, weight = 1, total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += valueNoise(x, y, seed + i) * weight;
        total += weight;
        x *= 2, y *= 2, weight *= 0.5f;
    }
    // Dividing by the weights used (1.75 for three octaves) keeps the result in [0, 1]; `octaves`
    // must be at least 1.
    return sum / total;
}

Skin::Skin(int width, int height) : width(width), height(height), texels(static_cast<size_t>(width) * height, Rgb{0.5f, 0.5f, 0.5f}) {}

void Skin::paint(SkinRect area, const std::function<Rgb(float u, float v)>& colour)
{
    constexpr int kBorder = 2;
    for (int t = std::max(area.y - kBorder, 0); t < std::min(area.y + area.h + kBorder, height); ++t) {
        for (int s = std::max(area.x - kBorder, 0); s < std::min(area.x + area.w + kBorder, width); ++s) {
            // Sampling is at texel centres: with x = 4 and w = 120 the area's own u runs from
            // 0.5/120 to 119.5/120, and border texels clamp to exactly 0 or 1. Areas need four
            // texels between them, or the later one paints over the other's border.
            const float u = std::clamp((s + 0.5f - area.x) / area.w, 0.0f, 1.0f);
            const float v = std::clamp((t + 0.5f - area.y) / area.h, 0.0f, 1.0f);
            texels[static_cast<size_t>(t) * width + s] = colour(u, v);
        }
    }
}

namespace {

uint8_t toByte(float channel) { return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255)); }

}  // namespace

Image::Pixel toPixel(Rgb c) { return {toByte(c.r), toByte(c.g), toByte(c.b), 255}; }

Image Skin::image() const
{
    Image image(width, height, false);
    for (int t = 0; t < height; ++t) {
        for (int s = 0; s < width; ++s) image.at(s, height - 1 - t) = toPixel(at(s, t));
    }
    return image;
}

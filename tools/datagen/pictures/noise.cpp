/*
 * Computes repeatable noise from integer hashes, without tables or stored state. The hash of a
 * lattice point picks a gradient, latticeNoise blends the eight corners around a position, and the
 * plain, tiling and fractal versions are thin layers over it. The cell distances use the same hash
 * to scatter points instead.
 */
#include "noise.h"

#include <cmath>

// The rotations between the coordinates make their order count, so (1, 2) and (2, 1) hash
// differently. Changing a constant changes all noise built on it.
static std::uint32_t hash(std::int32_t x, std::int32_t y, std::int32_t z, std::uint32_t seed)
{
    std::uint32_t h = seed * 0x9e3779b1u;
    h ^= std::uint32_t(x) * 0x85ebca6bu;
    h = (h << 13) | (h >> 19);
    h ^= std::uint32_t(y) * 0xc2b2ae35u;
    h = (h << 13) | (h >> 19);
    h ^= std::uint32_t(z) * 0x27d4eb2fu;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

static float unit(std::uint32_t h) { return float(h & 0xffffff) / float(0xffffff); }
// Its slope and curvature are zero at 0 and 1, so neighbouring cells join without visible creases.
static float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
static float lerp(float a, float b, float t) { return a + (b - a) * t; }

static float gradientDot(std::uint32_t h, float dx, float dy, float dz)
{
    // One of the twelve edge directions of a cube, as in improved Perlin noise.
    switch (h % 12) {
    case 0: return dx + dy;
    case 1: return -dx + dy;
    case 2: return dx - dy;
    case 3: return -dx - dy;
    case 4: return dx + dz;
    case 5: return -dx + dz;
    case 6: return dx - dz;
    case 7: return -dx - dz;
    case 8: return dy + dz;
    case 9: return -dy + dz;
    case 10: return dy - dz;
    default: return -dy - dz;
    }
}

// Noise over a lattice whose x and y indices wrap at 'period' (0: no wrapping).
static float latticeNoise(float x, float y, float z, int period, std::uint32_t seed)
{
    // Floor is needed because a plain cast rounds towards zero: -0.3 must fall in cell -1 with
    // offset 0.7.
    const float fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
    const int ix = int(fx), iy = int(fy), iz = int(fz);
    const float dx = x - fx, dy = y - fy, dz = z - fz;
    // The remainder of a negative index is negative in C++, so the period is added once more: -1
    // with period 4 becomes 3.
    auto wrap = [period](int i) { return period > 0 ? ((i % period) + period) % period : i; };
    float corner[8];
    for (int c = 0; c < 8; ++c) {
        const int cx = c & 1, cy = (c >> 1) & 1, cz = c >> 2;
        // Only the hashed indices wrap; the offsets stay relative to the real corner. The bits of
        // c choose the corner, so 5 means x + 1, y, z + 1.
        corner[c] = gradientDot(hash(wrap(ix + cx), wrap(iy + cy), iz + cz, seed), dx - cx, dy - cy, dz - cz);
    }
    const float u = fade(dx), v = fade(dy), w = fade(dz);
    const float x00 = lerp(corner[0], corner[1], u), x10 = lerp(corner[2], corner[3], u);
    const float x01 = lerp(corner[4], corner[5], u), x11 = lerp(corner[6], corner[7], u);
    return lerp(lerp(x00, x10, v), lerp(x01, x11, v), w);
}

float noise3(float x, float y, float z, std::uint32_t seed) { return latticeNoise(x, y, z, 0, seed); }

float fbm3(float x, float y, float z, int octaves, std::uint32_t seed, float gain)
{
    float sum = 0, amplitude = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amplitude * noise3(x, y, z, seed + std::uint32_t(o) * 101u);
        norm += amplitude;
        amplitude *= gain;
        // The factor is slightly off 2 so that the lattice points of the layers, where gradient
        // noise is zero, do not line up.
        x *= 2.03f;
        y *= 2.03f;
        z *= 2.03f;
    }
    // Dividing by the summed amplitudes makes the strength independent of the number of layers, of
    // which there must be at least one. The 1.6 widens the range, as the sum seldom nears its
    // limits.
    return sum / norm * 1.6f;
}

float tileNoise(float x, float y, int period, std::uint32_t seed) { return latticeNoise(x, y, 0.5f, period, seed); }

float tileFbm(float x, float y, int period, int octaves, std::uint32_t seed)
{
    float sum = 0, amplitude = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amplitude * tileNoise(x, y, period, seed + std::uint32_t(o) * 101u);
        norm += amplitude;
        amplitude *= 0.5f;
        // Here the scale must be exactly 2, in step with the period. With period 8 the second
        // layer repeats after 16 of its cells, which is again 8 of the first.
        x *= 2;
        y *= 2;
        period *= 2;
    }
    return sum / norm * 1.6f;
}

CellDistances cells3(float x, float y, float z, std::uint32_t seed)
{
    const int ix = int(std::floor(x)), iy = int(std::floor(y)), iz = int(std::floor(z));
    CellDistances d{1e9f, 1e9f};
    for (int k = -1; k <= 1; ++k)
        for (int j = -1; j <= 1; ++j)
            for (int i = -1; i <= 1; ++i) {
                const std::uint32_t h = hash(ix + i, iy + j, iz + k, seed);
                const float px = float(ix + i) + unit(h), py = float(iy + j) + unit(h * 747796405u + 1u),
                            pz = float(iz + k) + unit(h * 2891336453u + 7u);
                const float dist = std::sqrt((px - x) * (px - x) + (py - y) * (py - y) + (pz - z) * (pz - z));
                // The old nearest moves to second place before it is overwritten; otherwise its
                // distance would be lost.
                if (dist < d.nearest) {
                    d.second = d.nearest;
                    d.nearest = dist;
                } else if (dist < d.second) {
                    d.second = dist;
                }
            }
    return d;
}

SpherePoint spherePoint(float u, float v)
{
    // u = 0 and u = 1 give the same longitude, which closes the seam. v = 0 is the pole at y = -1,
    // v = 0.5 the equator.
    const float longitude = u * 2.f * float(M_PI), latitude = (v - 0.5f) * float(M_PI);
    return {std::cos(latitude) * std::cos(longitude), std::sin(latitude), std::cos(latitude) * std::sin(longitude)};
}

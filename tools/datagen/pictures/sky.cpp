// The star box. Each face repeats its tile 4 x 4 times, so a tile must wrap onto itself, and any edge
// of one face meets any edge of another: near its border every tile fades into one nebula pattern
// that is mirror- and turn-symmetric, so all borders carry the same values whichever way they meet.
#include "canvas.h"
#include "common/random.h"
#include "noise.h"
#include "painters.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const int tileSize = 512;
const int latticeCells = 4;                 // noise cells across one tile
const std::uint32_t sharedSeed = 900;       // the pattern every border shares
const float borderBlend = 0.18f;            // part of the tile over which a face fades into it

float field(float u, float v, std::uint32_t seed)
{
    return tileFbm(u * latticeCells, v * latticeCells, latticeCells, 5, seed);
}

// The shared field averaged over the eight turns and mirrors of the square.
float symmetricField(float u, float v, std::uint32_t seed)
{
    const float us[2] = {u, 1 - u}, vs[2] = {v, 1 - v};
    float sum = 0;
    for (float a : us)
        for (float b : vs) sum += field(a, b, seed) + field(b, a, seed);
    return sum / 8.f;
}

// The border pattern is the same on every face: work it out once per field.
const std::vector<float>& borderPattern(int which)
{
    static std::vector<float> patterns[2];
    std::vector<float>& pattern = patterns[which];
    if (pattern.empty()) {
        pattern.resize(std::size_t(tileSize) * tileSize);
        for (int y = 0; y < tileSize; ++y)
            for (int x = 0; x < tileSize; ++x)
                pattern[std::size_t(y) * tileSize + x] =
                    symmetricField((x + 0.5f) / tileSize, (y + 0.5f) / tileSize, sharedSeed + std::uint32_t(which));
    }
    return pattern;
}

float skyField(int x, int y, std::uint32_t faceSeed, int which)
{
    const float u = (x + 0.5f) / tileSize, v = (y + 0.5f) / tileSize;
    const float toBorder = std::min({u, 1 - u, v, 1 - v});
    const float w = 1 - smoothstep(0.f, borderBlend, toBorder);
    const float own = field(u, v, faceSeed);
    if (w <= 0) return own;
    return own + (borderPattern(which)[std::size_t(y) * tileSize + x] - own) * w;
}

Image paintSkyFace(std::uint32_t seed)
{
    Canvas canvas(tileSize, tileSize, Color{});
    canvas.fill([seed](int x, int y) {
        const float cloud = skyField(x, y, seed, 0), tint = skyField(x, y, seed + 50, 1);
        const float density = std::pow(smoothstep(-0.15f, 0.95f, cloud), 2.f);
        const Color hue = mix(Color{0.3f, 0.1f, 0.42f}, Color{0.08f, 0.26f, 0.45f}, smoothstep(-0.5f, 0.5f, tint));
        const Color base{0.006f, 0.008f, 0.022f};
        return Color{base.r + hue.r * density * 0.42f, base.g + hue.g * density * 0.42f, base.b + hue.b * density * 0.42f, 1};
    });
    // Stars keep clear of the border so that none is cut where tiles and faces meet.
    Random random(seed * 7919u + 1);
    const int margin = 4;
    for (int i = 0; i < 420; ++i) {
        const float x = float(random.range(margin, tileSize - margin)), y = float(random.range(margin, tileSize - margin));
        const float brightness = float(std::pow(random.uniform(), 3.0)) * 0.95f + 0.12f;
        const float temperature = float(random.uniform());
        const Color colour = temperature < 0.3f ? Color{0.75f, 0.85f, 1.f} : temperature > 0.85f ? Color{1.f, 0.85f, 0.65f} : Color{1, 1, 1};
        const float radius = brightness > 0.7f ? 1.2f : 0.7f;
        for (int j = int(y) - 3; j <= int(y) + 3; ++j)
            for (int k = int(x) - 3; k <= int(x) + 3; ++k) {
                const float d2 = (k + 0.5f - x) * (k + 0.5f - x) + (j + 0.5f - y) * (j + 0.5f - y);
                const float light = brightness * std::exp(-d2 / (radius * radius));
                canvas.add(k, j, withAlpha(colour, light));
            }
        if (brightness > 0.8f) {
            // A faint cross of light for the brightest stars.
            for (int d = -3; d <= 3; ++d) {
                const float k = 0.25f * (1 - std::fabs(float(d)) / 4.f);
                canvas.add(int(x) + d, int(y), withAlpha(colour, k));
                canvas.add(int(x), int(y) + d, withAlpha(colour, k));
            }
        }
    }
    return canvas.toImage(false, true);
}

}  // namespace

Image paintSkyUp() { return paintSkyFace(1); }
Image paintSkyDown() { return paintSkyFace(2); }
Image paintSkyLeft() { return paintSkyFace(3); }
Image paintSkyRight() { return paintSkyFace(4); }
Image paintSkyBack() { return paintSkyFace(5); }
Image paintSkyFront() { return paintSkyFace(6); }

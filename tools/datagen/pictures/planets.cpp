// Planet surfaces: equirectangular maps (u around the equator, v pole to pole) painted from 3D noise
// sampled on the sphere, so the left and right edges meet without a seam.
#include "canvas.h"
#include "common/random.h"
#include "noise.h"
#include "painters.h"

#include <cmath>
#include <vector>

namespace {

// Twice as wide as high because u covers a full turn and v half of one: 360/512 and 180/256 both
// give about 0.7 degrees a pixel along the equator and a meridian.
const int surfaceWidth = 512, surfaceHeight = 256;

// A round dent on the unit sphere. The radius is an angle seen from the sphere's centre, so
// craters keep their shape near the poles, where the map itself is stretched.
struct Crater {
    SpherePoint centre;
    float radius;  // radians
};

std::vector<Crater> scatterCraters(int count, float smallest, float largest, std::uint64_t seed)
{
    // Every crater takes its three draws from this one generator, so adding or reordering a draw
    // changes the whole layout of the planet.
    Random random(seed);
    std::vector<Crater> craters;
    for (int i = 0; i < count; ++i) {
        // The arc cosine spreads the centres evenly over the sphere's area; an even v would crowd
        // them at the poles. A draw of 0 lands on the equator (v = 0.5), a draw of 0.5 at v = 1/3.
        const float u = float(random.uniform()), v = float(std::acos(random.range(-1, 1)) / M_PI);
        // Many small craters, few large ones.
        const float size = float(std::pow(random.uniform(), 2.5));
        // With radii from 0.04 to 0.32, a draw of 0.5 gives size 0.18 and a radius of about 0.09,
        // well below the middle of the range.
        craters.push_back({spherePoint(u, v), smallest + (largest - smallest) * size});
    }
    return craters;
}

// Brightness factor of a cratered surface at p: dark bowls, bright rims, a faint lit inner wall.
float craterShade(const SpherePoint& p, const std::vector<Crater>& craters)
{
    // The craters' factors multiply, so overlapping bowls darken each other and the order of the
    // list doesn't matter.
    float shade = 1;
    for (const Crater& c : craters) {
        const float dot = p.x * c.centre.x + p.y * c.centre.y + p.z * c.centre.z;
        // Rounding can push the dot product of two unit vectors slightly past 1, where acos would
        // return NaN, hence the clamp.
        const float angle = std::acos(std::fmax(-1.f, std::fmin(1.f, dot)));
        const float d = angle / c.radius;
        // At 1.35 radii the rim adds only about 2 percent, so stopping here leaves no visible edge
        // and spares the exponential for distant craters.
        if (d > 1.35f) continue;
        // The factor is 0.7 at the centre, about 0.74 halfway out and exactly 1 at d = 1, so the
        // bowl joins the ground without a step.
        if (d < 1) shade *= 0.7f + 0.3f * d * d * d;
        const float rim = std::exp(-(d - 1.05f) * (d - 1.05f) * 25.f);
        shade *= 1 + 0.18f * rim;
    }
    return shade;
}

// Shared by all the planets and the sun: the shader gets the pixel's point on the sphere for its
// noise, and a latitude running evenly from -1 at the top row to 1 at the bottom for bands and ice
// caps.
Image paintSurface(const std::function<Color(const SpherePoint& p, float latitude)>& shader)
{
    Canvas canvas(surfaceWidth, surfaceHeight, Color{});
    canvas.fill([&](int x, int y) {
        // Sampling at pixel centres keeps the last column one ordinary pixel step from the first
        // across the seam, instead of repeating it.
        const float u = (x + 0.5f) / surfaceWidth, v = (y + 0.5f) / surfaceHeight;
        return shader(spherePoint(u, v), (v - 0.5f) * 2.f);
    });
    return canvas.toImage(false);
}

// Alpha stays as it is. A factor above 1, as on a crater's rim, can push a channel past 1; nothing
// is clamped here.
Color scaled(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Colour from a list of stops spread evenly over t = 0 to 1.
Color ramp(const std::vector<Color>& stops, float t)
{
    // Needs at least two stops. With six, t = 0.5 becomes 2.5, halfway between stops 2 and 3; t =
    // 1 becomes 5, and the limit on i then keeps stop 5 as the upper neighbour instead of reading
    // past the end.
    t = clamp01(t) * float(stops.size() - 1);
    const int i = std::min(int(t), int(stops.size()) - 2);
    return mix(stops[i], stops[i + 1], t - float(i));
}

}  // namespace

Image paintEarth()
{
    return paintSurface([](const SpherePoint& p, float latitude) {
        const float height = fbm3(p.x * 1.8f, p.y * 1.8f, p.z * 1.8f, 6, 11);
        Color ground;
        // 0.08 is the sea level. The water's ramp ends at the same value, so the sea is at its
        // lightest right at the coast; move both together.
        if (height < 0.08f) {
            ground = mix(Color{0.02f, 0.09f, 0.32f}, Color{0.08f, 0.32f, 0.6f}, smoothstep(-0.6f, 0.08f, height));
        } else {
            const float dry = 0.5f + 0.5f * fbm3(p.x * 4, p.y * 4, p.z * 4, 3, 12);
            const Color green = mix(Color{0.13f, 0.38f, 0.12f}, Color{0.48f, 0.42f, 0.22f}, dry);
            ground = mix(green, Color{0.45f, 0.38f, 0.3f}, smoothstep(0.35f, 0.7f, height));
        }
        // Noise frays the edge of the caps. Without it, ice would start at latitude 0.72 (about 65
        // degrees) and be complete at 0.8 (72 degrees), on sea and land alike.
        const float ice = smoothstep(0.72f, 0.8f, std::fabs(latitude) + 0.08f * noise3(p.x * 6, p.y * 6, p.z * 6, 13));
        ground = mix(ground, Color{0.92f, 0.95f, 1.0f}, ice);
        // Clouds drift in bands, so stretch their noise along the equator.
        const float cloud = fbm3(p.x * 2.5f, p.y * 5.f, p.z * 2.5f, 5, 14);
        return mix(ground, Color{1, 1, 1}, smoothstep(0.1f, 0.6f, cloud) * 0.85f);
    });
}

Image paintNeptune()
{
    return paintSurface([](const SpherePoint& p, float latitude) {
        const float turbulence = fbm3(p.x * 3, p.y * 3, p.z * 3, 4, 21);
        // Eleven radians per unit of latitude make about three and a half bands from pole to pole;
        // the turbulence shifts the phase, which makes them wavy.
        const float band = 0.5f + 0.5f * std::sin(latitude * 11.f + turbulence * 1.4f);
        Color c = mix(Color{0.1f, 0.2f, 0.7f}, Color{0.3f, 0.5f, 0.95f}, band * 0.7f);
        // The noise runs seven times faster in y than in x and z, which draws the streaks out
        // along the equator.
        const float streak = smoothstep(0.55f, 0.8f, fbm3(p.x * 2, p.y * 14, p.z * 2, 3, 22));
        c = mix(c, Color{0.75f, 0.85f, 1.f}, streak * 0.6f);
        // A dark storm in the southern half.
        const float spot = std::hypot((p.x - 0.55f) * 1.4f, (p.y + 0.35f) * 2.4f);
        // The distance uses x and y only, so it matches both the front and the back of the sphere;
        // the test on z keeps one storm. The spot ends well before z = 0, so this hard switch
        // leaves no edge.
        return mix(c, Color{0.03f, 0.07f, 0.3f}, (1 - smoothstep(0.12f, 0.2f, spot)) * (p.z > 0 ? 1.f : 0.f));
    });
}

Image paintJupiter()
{
    const std::vector<Color> bands = {{0.93f, 0.86f, 0.72f}, {0.75f, 0.55f, 0.38f}, {0.96f, 0.9f, 0.78f},
                                      {0.62f, 0.4f, 0.26f},  {0.88f, 0.74f, 0.56f}, {0.7f, 0.5f, 0.35f}};
    return paintSurface([bands](const SpherePoint& p, float latitude) {
        const float turbulence = fbm3(p.x * 4, p.y * 4, p.z * 4, 5, 31);
        // The second, faster sine makes the bands uneven in width. As t swings between 0 and 1,
        // the ramp is run through forwards and backwards.
        const float t = 0.5f + 0.5f * std::sin(latitude * 9.f + turbulence * 0.9f + std::sin(latitude * 23.f) * 0.6f);
        Color c = ramp(bands, t);
        // The great red storm, a swirl of rust and cream.
        const float dx = (p.x + 0.6f) * 1.2f, dy = (p.y + 0.38f) * 2.6f;
        const float spot = std::hypot(dx, dy);
        // x and y fit two places on the sphere; the limit on z drops the one centred near z = 0.7
        // and keeps its twin at -0.7.
        if (p.z < 0.3f && spot < 0.35f) {
            // The angle is doubled, so the jump of atan2 by a full turn becomes two whole periods
            // of the sine and the two arms close without a seam.
            const float swirl = 0.5f + 0.5f * std::sin(spot * 40.f - std::atan2(dy, dx) * 2.f);
            // Fades to nothing at 0.34, just inside the 0.35 limit above, so the limit never shows
            // as an outline.
            const float k = 1 - smoothstep(0.2f, 0.34f, spot);
            c = mix(c, mix(Color{0.72f, 0.25f, 0.14f}, Color{0.88f, 0.55f, 0.4f}, swirl * 0.6f), k);
        }
        return c;
    });
}

Image paintGreyPlanet()
{
    // Scattered once, outside the shader: each of the 131072 pixels tests all 140 craters, so the
    // count directly sets the painting time.
    const std::vector<Crater> craters = scatterCraters(140, 0.04f, 0.32f, 41);
    return paintSurface([&craters](const SpherePoint& p, float) {
        const float n = fbm3(p.x * 3, p.y * 3, p.z * 3, 6, 42);
        const Color base = mix(Color{0.36f, 0.36f, 0.38f}, Color{0.62f, 0.62f, 0.6f}, 0.5f + 0.5f * n);
        return scaled(base, craterShade(p, craters));
    });
}

Image paintLavaPlanet()
{
    return paintSurface([](const SpherePoint& p, float) {
        const float rock = fbm3(p.x * 5, p.y * 5, p.z * 5, 5, 51);
        Color c = mix(Color{0.08f, 0.06f, 0.06f}, Color{0.26f, 0.2f, 0.18f}, 0.5f + 0.5f * rock);
        const float warp = 0.25f * fbm3(p.x * 3, p.y * 3, p.z * 3, 3, 52);
        const CellDistances cells = cells3(p.x * 4 + warp, p.y * 4 + warp, p.z * 4 - warp, 53);
        // The difference is 0 on the border between two cells and grows inwards, which turns the
        // cell pattern into a net of thin lines.
        const float edge = cells.second - cells.nearest;
        const float crack = 1 - smoothstep(0.0f, 0.09f, edge);
        const float halo = 1 - smoothstep(0.0f, 0.3f, edge);
        c = mix(c, Color{0.45f, 0.08f, 0.02f}, halo * 0.6f);
        // Squaring keeps yellow to the middle of a crack: where crack is 0.5, the colour is only a
        // quarter of the way from orange to yellow.
        const Color hot = mix(Color{1.0f, 0.35f, 0.02f}, Color{1.0f, 0.9f, 0.35f}, crack * crack);
        return mix(c, hot, crack);
    });
}

Image paintMars()
{
    const std::vector<Crater> craters = scatterCraters(45, 0.03f, 0.18f, 61);
    return paintSurface([&craters](const SpherePoint& p, float latitude) {
        const float n = fbm3(p.x * 2.2f, p.y * 2.2f, p.z * 2.2f, 6, 62);
        Color c = mix(Color{0.45f, 0.16f, 0.07f}, Color{0.85f, 0.45f, 0.22f}, smoothstep(-0.5f, 0.5f, n));
        // Craters are shaded before the polar cap is laid on, so full ice hides them.
        c = scaled(c, craterShade(p, craters));
        const float cap = smoothstep(0.84f, 0.9f, std::fabs(latitude) + 0.05f * noise3(p.x * 8, p.y * 8, p.z * 8, 63));
        return mix(c, Color{0.95f, 0.93f, 0.9f}, cap);
    });
}

Image paintVenus()
{
    return paintSurface([](const SpherePoint& p, float latitude) {
        const float wx = fbm3(p.x * 2, p.y * 2, p.z * 2, 4, 71), wz = fbm3(p.x * 2, p.y * 2, p.z * 2, 4, 72);
        // Two noise fields with different seeds push x and z about independently, which curls the
        // clouds into swirls.
        const float swirl = fbm3(p.x * 3 + wx, p.y * 6 + latitude * 2, p.z * 3 + wz, 5, 73);
        return mix(Color{0.72f, 0.55f, 0.3f}, Color{0.98f, 0.9f, 0.68f}, smoothstep(-0.6f, 0.6f, swirl));
    });
}

Image paintIcePlanet()
{
    return paintSurface([](const SpherePoint& p, float) {
        const float n = fbm3(p.x * 3, p.y * 3, p.z * 3, 5, 81);
        Color c = mix(Color{0.7f, 0.82f, 0.9f}, Color{0.96f, 0.98f, 1.0f}, 0.5f + 0.5f * n);
        const CellDistances cells = cells3(p.x * 6, p.y * 6, p.z * 6, 82);
        const float crack = 1 - smoothstep(0.0f, 0.05f, cells.second - cells.nearest);
        return mix(c, Color{0.2f, 0.45f, 0.7f}, crack * 0.7f);
    });
}

Image paintToxicPlanet()
{
    return paintSurface([](const SpherePoint& p, float latitude) {
        const float warp = fbm3(p.x * 2, p.y * 2, p.z * 2, 3, 91);
        const float h = fbm3(p.x * 2.5f + warp, p.y * 2.5f, p.z * 2.5f - warp, 6, 92);
        // The two ramps don't share a colour at h = 0, so the dark lowland and the yellow-green
        // ground meet in a sharp shoreline.
        Color c = h < 0 ? mix(Color{0.05f, 0.2f, 0.08f}, Color{0.2f, 0.45f, 0.1f}, smoothstep(-0.7f, 0.f, h))
                        : mix(Color{0.55f, 0.7f, 0.12f}, Color{0.85f, 0.9f, 0.35f}, smoothstep(0.f, 0.6f, h));
        // At its thickest, the haze covers 40 percent at the equator and 70 percent at the poles.
        const float haze = smoothstep(0.2f, 0.7f, fbm3(p.x * 3, p.y * 7, p.z * 3, 4, 93)) * (0.4f + 0.3f * std::fabs(latitude));
        return mix(c, Color{0.8f, 0.95f, 0.6f}, haze);
    });
}

Image paintDesertPlanet()
{
    return paintSurface([](const SpherePoint& p, float) {
        const float warp = fbm3(p.x * 2, p.y * 2, p.z * 2, 4, 101);
        // Ridges run in parallel, about 0.2 apart along x; the warp bends them by shifting the
        // phase.
        const float dunes = 0.5f + 0.5f * std::sin((p.x + p.z * 0.6f) * 30.f + warp * 6.f);
        Color c = mix(Color{0.78f, 0.6f, 0.36f}, Color{0.93f, 0.8f, 0.55f}, dunes * 0.6f + 0.2f);
        const float rocks = smoothstep(0.35f, 0.6f, fbm3(p.x * 3, p.y * 3, p.z * 3, 5, 102));
        return mix(c, Color{0.36f, 0.25f, 0.18f}, rocks * 0.8f);
    });
}

Image paintSun()
{
    return paintSurface([](const SpherePoint& p, float) {
        // Fine granules under slowly drifting bright flares and a few dark spots.
        const CellDistances granules = cells3(p.x * 28, p.y * 28, p.z * 28, 111);
        const float granule = smoothstep(0.0f, 0.45f, granules.second - granules.nearest);
        const float warp = fbm3(p.x * 2, p.y * 2, p.z * 2, 3, 114);
        const float flare = fbm3(p.x * 3 + warp, p.y * 3 - warp, p.z * 3, 5, 112);
        Color c = mix(Color{0.95f, 0.45f, 0.05f}, Color{1.0f, 0.72f, 0.22f}, 0.55f + 0.25f * granule);
        c = mix(c, Color{1.0f, 0.92f, 0.55f}, smoothstep(0.0f, 0.8f, flare) * 0.85f);
        c = mix(c, Color{0.8f, 0.3f, 0.03f}, smoothstep(-0.2f, -0.7f, flare) * 0.6f);
        // Laid on last, so a spot also darkens a flare that it crosses.
        const float spots = smoothstep(0.6f, 0.78f, fbm3(p.x * 5, p.y * 5, p.z * 5, 3, 113));
        return mix(c, Color{0.45f, 0.12f, 0.02f}, spots * 0.8f);
    });
}

Image paintCorona()
{
    // Warm light in alpha: the sun's material tints it from orange-yellow to red; the texture's own
    // warmth keeps the full-health yellow from turning lime once the lights have saturated it.
    const int size = 256;
    Canvas canvas(size, size, Color{1, 0.78f, 0.5f, 0});
    canvas.fill([](int x, int y) {
        const float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
        const float r = std::hypot(dx, dy), angle = std::atan2(dy, dx);
        // The angle maps to 12 to 36, exactly one period of 24, so the rays join where atan2 jumps
        // from pi to -pi.
        const float rays = 0.5f + 0.5f * tileNoise(angle / float(2 * M_PI) * 24.f + 24.f, r * 2.f, 24, 121);
        // The sun's body covers the inner two thirds; the glow is strongest just outside it.
        const float glow = std::pow(1 - smoothstep(0.55f, 1.f, r), 1.2f) * (0.75f + 0.25f * rays);
        const float edge = 1 - smoothstep(0.9f, 1.0f, r);  // nothing may reach the quad's border
        return Color{1, 0.78f, 0.5f, clamp01(0.85f * glow * edge)};
    });
    return canvas.toImage(true);
}

Image paintParticle()
{
    const int size = 64;
    Canvas canvas(size, size, Color{1, 1, 1, 0});
    canvas.fill([](int x, int y) {
        const float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
        const float r2 = dx * dx + dy * dy;
        // Subtracting the bell curve's value at radius 1 brings the alpha to 0 at the edge of the
        // inscribed circle, and the clamp keeps the corners at 0; the division restores a full 1
        // at the centre.
        return Color{1, 1, 1, clamp01(std::exp(-r2 * 4.5f) - std::exp(-4.5f)) / (1 - std::exp(-4.5f))};
    });
    return canvas.toImage(true);
}

// The five towers. Each stands on its base at the origin and reaches up along +Y to about its firing
// height (the planet scales it by about 0.004 of its radius); a little skirt below the base sinks
// into the curved ground. Towers show one key frame per 1/60 s, so their idle loops are long runs
// of small steps.
#include "models/paint.h"
#include "models/recipes.h"

#include <cmath>

namespace {

constexpr Vec3 kOrigin{0, 0, 0};
constexpr Vec3 kUp{0, 1, 0};

// Stone and metal areas every tower skin has in the same place.
constexpr SkinRect kBase{4, 4, 120, 60};
constexpr SkinRect kBody{132, 4, 120, 120};
constexpr SkinRect kTrim{4, 68, 120, 56};
constexpr SkinRect kGlow{4, 132, 120, 120};
constexpr SkinRect kExtra{132, 132, 120, 120};

// A flat crystal: a pointed prism standing on `base` along `axis`.
void crystal(Mesh& m, Vec3 base, Vec3 axis, float length, float radius, int sides, SkinRect area, float twist = 0)
{
    const Vec3 a = normalized(axis);
    Ring r = ringFacing({}, a, std::fabs(a.y) < 0.9f ? kUp : Vec3{1, 0, 0}, radius, radius);
    r.side = rotated(r.side, a, twist);
    r.up = rotated(r.up, a, twist);
    const auto at = [&](float t, float rad) { return Ring{base + a * (length * t), r.side, r.up, rad, rad}; };
    m.facetedTube({at(0, 0), at(0.15f, radius), at(0.7f, radius * 0.9f), at(1, 0)}, sides, area);
}

// A ring of stone: the base every tower stands on, reaching a little below the ground.
void plinth(Mesh& m, float radius, float height, int sides)
{
    m.lathe(kOrigin, kUp, {{radius * 0.9f, -8}, {radius, 0}, {radius, height * 0.7f}, {radius * 0.8f, height}}, sides, kBase,
            TubeEnds::Capped);
}

// ---------------------------------------------------------------- generator (BaseTower, 125 high)

void buildGenerator(Mesh& m, float phase)
{
    plinth(m, 40, 14, 8);
    m.lathe({0, 14, 0}, kUp, {{17, 0}, {14, 56}, {21, 62}, {21, 70}, {12, 76}}, 10, kBody);
    // The coil turns once a second; a helix turned about its axis seems to climb.
    const float turn = kTau * phase;
    std::vector<Vec3> coil;
    std::vector<std::pair<float, float>> radii;
    constexpr int kCoilPoints = 31;
    for (int i = 0; i < kCoilPoints; ++i) {
        const float t = float(i) / (kCoilPoints - 1), a = turn + t * 3 * kTau;
        coil.push_back({24 * std::cos(a), 22 + 52 * t, 24 * std::sin(a)});
        radii.push_back({3.2f, 3.2f});
    }
    m.tube(ringsAlong(coil, radii, kUp), 4, kTrim, TubeEnds::Capped);
    // The charged core and two electrodes above it.
    std::vector<std::pair<float, float>> core;
    for (int i = 0; i <= 6; ++i) core.push_back({15 * std::sin(kPi * i / 6), 101 - 15 * std::cos(kPi * i / 6)});
    m.lathe(kOrigin, kUp, core, 8, kGlow);
    for (float side : {1.0f, -1.0f}) {
        m.tube(ringsAlong({{side * 8, 86, 0}, {side * 13, 112, 0}, {side * 6, 125, 0}}, {{2.5f, 2.5f}, {1.8f, 1.8f}, {0, 0}}, kUp),
               4, kTrim);
    }
}

// ---------------------------------------------------------------- mage tower (MageTower, 250 high)

void buildMageTower(Mesh& m, float phase)
{
    plinth(m, 42, 16, 8);
    m.lathe({0, 16, 0}, kUp, {{30, 0}, {27.5f, 47}, {25, 94}, {23, 140}, {33, 150}, {33, 162}, {0, 162}}, 8, kBody,
            TubeEnds::Open, kPi / 8);
    m.lathe({0, 162, 0}, kUp, {{36, 0}, {30, 10}, {0, 52}}, 8, kTrim, TubeEnds::Capped, kPi / 8);
    // The orb floats above the roof, bobbing, with a halo that turns round it.
    const float bob = 6 * wave(phase);
    const Vec3 centre{0, 234 + bob, 0};
    std::vector<std::pair<float, float>> orb;
    for (int i = 0; i <= 6; ++i) orb.push_back({17 * std::sin(kPi * i / 6), -17 * std::cos(kPi * i / 6)});
    m.lathe(centre, kUp, orb, 10, kGlow, TubeEnds::Open, kTau * phase);
    std::vector<Vec3> halo;
    std::vector<std::pair<float, float>> radii;
    const Vec3 tilt = normalized({0.35f, 1, 0.2f});
    for (int i = 0; i <= 12; ++i) {
        const float a = kTau * (float(i) / 12 + phase);
        const Vec3 flat{29 * std::cos(a), 0, 29 * std::sin(a)};
        halo.push_back(centre + rotated(flat, normalized(cross(kUp, tilt)), std::acos(dot(kUp, tilt))));
        radii.push_back({2.2f, 2.2f});
    }
    halo.back() = halo.front();
    m.tube(ringsAlong(halo, radii, tilt), 4, kExtra);
}

// ---------------------------------------------------------------- frost tower (FrostTower, 300 high)

void buildFrostTower(Mesh& m, float phase)
{
    m.lathe(kOrigin, kUp, {{40, -8}, {44, 6}, {34, 20}, {20, 26}}, 6, kBase, TubeEnds::Capped);
    // A tall crystal and a ring of smaller ones, each pulsing a little out of step.
    const float pulse = 1 + 0.05f * wave(phase);
    crystal(m, {0, 10, 0}, kUp, 290 * pulse, 24, 6, kGlow);
    for (int k = 0; k < 5; ++k) {
        const float a = kTau * k / 5 + 0.3f, lean = 0.35f + 0.1f * (k % 2);
        const Vec3 out{std::cos(a), 0, std::sin(a)};
        const float size = 1 + 0.08f * wave(phase, k / 5.0f);
        crystal(m, out * 22 + Vec3{0, 12, 0}, out * lean + kUp, (110 + 25 * (k % 3)) * size, 12, 5, kGlow, a);
    }
    // Three shards circle the tip.
    for (int k = 0; k < 3; ++k) {
        const float a = kTau * (phase + k / 3.0f);
        const Vec3 at{36 * std::cos(a), 230 + 10 * wave(phase, k / 3.0f), 36 * std::sin(a)};
        crystal(m, at, {std::cos(a + 1.2f), 2.5f, std::sin(a + 1.2f)}, 26, 6, 4, kExtra);
    }
}

// ---------------------------------------------------------------- corrupted moonwell (SplashTower, 222 high)

void buildMoonwell(Mesh& m, float phase)
{
    // The basin: its wall rises, turns over the rim and goes down to the pool inside.
    m.lathe(kOrigin, kUp, {{46, -8}, {50, 8}, {46, 30}, {54, 38}, {46, 42}, {40, 30}, {38, 28}}, 10, kBase, TubeEnds::Open);
    const float swell = 1.5f * wave(phase);
    m.lathe(kOrigin, kUp, {{38.5f, 27}, {26, 29 + swell}, {0, 31 + 2 * swell}}, 10, kGlow, TubeEnds::Open, kTau * phase);
    // Four thorns curl up from the rim and lean together over the pool.
    for (int k = 0; k < 4; ++k) {
        const float a = kTau * k / 4 + kPi / 4;
        const Vec3 out{std::cos(a), 0, std::sin(a)}, along{-std::sin(a), 0, std::cos(a)};
        std::vector<Vec3> thorn;
        std::vector<std::pair<float, float>> radii;
        for (int i = 0; i <= 5; ++i) {
            const float t = i / 5.0f;
            const float r = 46 + 16 * std::sin(kPi * t * 0.8f) - 36 * t * t;
            thorn.push_back(out * r + along * (10 * t) + Vec3{0, 36 + 150 * t, 0});
            radii.push_back({i == 5 ? 0.0f : 7 * (1 - 0.8f * t), i == 5 ? 0.0f : 7 * (1 - 0.8f * t)});
        }
        m.tube(ringsAlong(thorn, radii, out), 5, kBody, TubeEnds::Capped);
    }
    // A dark orb pulses above the well where the thorns meet.
    const float size = 19 * (1 + 0.1f * wave(phase));
    std::vector<std::pair<float, float>> orb;
    for (int i = 0; i <= 6; ++i) orb.push_back({size * std::sin(kPi * i / 6), -size * std::cos(kPi * i / 6)});
    m.lathe({0, 200, 0}, kUp, orb, 10, kGlow, TubeEnds::Open, kTau * phase);
}

// ---------------------------------------------------------------- obelisk (LaserTower, 267 high)

void buildObelisk(Mesh& m, float phase)
{
    m.box({0, 2, 0}, {48, 0, 0}, {0, 10, 0}, {0, 0, 48}, kBase);
    m.box({0, 18, 0}, {36, 0, 0}, {0, 6, 0}, {0, 0, 36}, kBase);
    m.facetedTube({{{0, 24, 0}, {1, 0, 0}, {0, 0, -1}, 0, 0},
                   {{0, 24, 0}, {1, 0, 0}, {0, 0, -1}, 26, 26},
                   {{0, 205, 0}, {1, 0, 0}, {0, 0, -1}, 17, 17},
                   {{0, 232, 0}, {1, 0, 0}, {0, 0, -1}, 0, 0}},
                  4, kBody);
    // A crystal hovers over the tip, turning.
    crystal(m, {0, 238 + 3 * wave(phase), 0}, kUp, 30, 9, 4, kGlow, kTau * phase);
    // Three rune stones orbit the shaft.
    for (int k = 0; k < 3; ++k) {
        const float a = kTau * (phase + k / 3.0f);
        const Vec3 out{std::cos(a), 0, std::sin(a)}, along{-std::sin(a), 0, std::cos(a)};
        m.box(out * 44 + Vec3{0, 150 + 8 * wave(phase, k / 3.0f), 0}, out * 4, kUp * 15, along * 9, kExtra);
    }
}

// ---------------------------------------------------------------- skins

// What is drawn on a tower's main body besides its stone or metal.
enum class Marks { None, Windows, Veins, Runes };

struct TowerColours {
    Rgb base, body, trim, glowCore, glowRim, extra;
};

void paintTower(Skin& skin, const TowerColours& c, uint32_t seed, Marks marks)
{
    skin.paint(kBase, [&](float u, float v) {
        const float blocks = bevel(std::fmod(u * 8 + (std::fmod(v * 3, 2.0f) < 1 ? 0 : 0.5f), 1.0f), std::fmod(v * 3, 1.0f), 0.08f);
        return c.base * (blocks * (0.8f + 0.3f * fractalNoise(u * 20, v * 10, seed)));
    });
    skin.paint(kBody, [&](float u, float v) {
        Rgb col = c.body * (0.8f + 0.3f * fractalNoise(u * 12, v * 24, seed + 1));
        if (std::fabs(std::remainder(v * 12, 1.0f)) < 0.05f) col = col * 0.7f;
        if (marks == Marks::Windows) {
            // Two rows of windows up the shaft, which covers the lower half of the area.
            const float wu = std::fabs(std::remainder(u * 4, 1.0f)), wv = std::fabs(std::remainder(v * 6, 1.0f));
            if (wu < 0.12f && wv < 0.2f && v > 0.1f && v < 0.45f) col = c.glowCore * 0.9f;
        } else if (marks == Marks::Veins) {
            const float vein = std::fabs(fractalNoise(u * 6, v * 10, seed + 5) - 0.5f);
            col = mix(col, c.glowCore, 1 - smoothstep(0.02f, 0.06f, vein));
        } else if (marks == Marks::Runes) {
            const float ru = std::fmod(u * 8, 1.0f), rv = std::fmod(v * 14, 1.0f);
            const bool stroke = (ru > 0.45f && ru < 0.55f) || (rv > 0.4f && rv < 0.5f && fractalNoise(u * 8, v * 14, seed) > 0.5f);
            if (stroke && ru > 0.2f && ru < 0.8f && rv > 0.15f && rv < 0.85f && v > 0.1f) col = c.glowCore;
        }
        return col;
    });
    skin.paint(kTrim, [&](float u, float v) { return c.trim * (0.75f + 0.35f * fractalNoise(u * 16, v * 8, seed + 2)); });
    skin.paint(kGlow, [&](float u, float v) {
        const float swirl = 0.5f + 0.5f * std::sin(u * kTau * 3 + v * 9);
        return mix(c.glowCore, c.glowRim, 0.6f * swirl + 0.4f * fractalNoise(u * 6, v * 6, seed + 3));
    });
    skin.paint(kExtra, [&](float u, float v) {
        return mix(c.extra, c.glowCore, 0.4f * smoothstep(0.6f, 1.0f, fractalNoise(u * 10, v * 10, seed + 4)));
    });
}

void paintGenerator(Skin& s)
{
    paintTower(s, {{0.45f, 0.45f, 0.48f}, {0.55f, 0.5f, 0.42f}, {0.85f, 0.55f, 0.2f}, {0.7f, 0.95f, 1.0f},
                   {0.15f, 0.45f, 1.0f}, {0.5f, 0.5f, 0.5f}}, 61, Marks::None);
}
void paintMageTower(Skin& s)
{
    paintTower(s, {{0.42f, 0.38f, 0.35f}, {0.62f, 0.58f, 0.5f}, {0.35f, 0.12f, 0.5f}, {1.0f, 0.9f, 0.5f},
                   {0.7f, 0.3f, 0.9f}, {0.85f, 0.7f, 0.2f}}, 62, Marks::Windows);
}
void paintFrostTower(Skin& s)
{
    paintTower(s, {{0.6f, 0.7f, 0.8f}, {0.7f, 0.85f, 0.95f}, {0.5f, 0.6f, 0.7f}, {0.85f, 0.97f, 1.0f},
                   {0.3f, 0.6f, 0.95f}, {0.75f, 0.95f, 1.0f}}, 63, Marks::None);
}
void paintMoonwell(Skin& s)
{
    paintTower(s, {{0.32f, 0.3f, 0.36f}, {0.42f, 0.22f, 0.5f}, {0.3f, 0.3f, 0.3f}, {0.75f, 1.0f, 0.4f},
                   {0.4f, 0.08f, 0.55f}, {0.15f, 0.02f, 0.2f}}, 64, Marks::Veins);
}
void paintObelisk(Skin& s)
{
    paintTower(s, {{0.45f, 0.4f, 0.33f}, {0.3f, 0.27f, 0.33f}, {0.4f, 0.35f, 0.3f}, {1.0f, 0.45f, 0.3f},
                   {0.8f, 0.05f, 0.05f}, {0.4f, 0.36f, 0.4f}}, 65, Marks::Runes);
}

const ModelRecipe kTowers[] = {
    {"models/towers/corruptedmoonwell.md2", "idle", 120, 256, buildMoonwell,
     {{"textures/models/towers/corruptedmoonwell.tga", paintMoonwell}}},
    {"models/towers/frost.md2", "idle", 120, 256, buildFrostTower, {{"textures/models/towers/frost.tga", paintFrostTower}}},
    {"models/towers/obelisk.md2", "idle", 120, 256, buildObelisk, {{"textures/models/towers/obelisk.tga", paintObelisk}}},
    {"models/towers/tower_generator.md2", "idle", 60, 256, buildGenerator,
     {{"textures/models/towers/tower_generator.tga", paintGenerator}}},
    {"models/towers/tower_mage.md2", "idle", 120, 256, buildMageTower,
     {{"textures/models/towers/tower_mage.tga", paintMageTower}}},
};

}  // namespace

std::span<const ModelRecipe> towerRecipes() { return kTowers; }

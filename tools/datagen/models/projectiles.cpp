// The projectiles. They fly nose first along +Z, except the arrow: the game draws it with its Z
// scale negated, so its head points along −Z here. One key frame each.
#include "models/paint.h"
#include "models/recipes.h"

namespace {

constexpr Vec3 kUp{0, 1, 0};
constexpr SkinRect kLeft{2, 2, 28, 60};
constexpr SkinRect kRight{34, 2, 28, 28};
constexpr SkinRect kCorner{34, 34, 28, 28};

// A glowing slug 20 units long (0.1 at scale 0.005).
void buildBullet(Mesh& m, float)
{
    m.lathe({0, 0, -10}, {0, 0, 1}, {{0, 0}, {3.2f, 2.5f}, {4, 8}, {3.6f, 15}, {2, 18.5f}, {0, 20}}, 6, kLeft);
}

void paintBullet(Skin& skin)
{
    skin.paint(kLeft, [](float, float v) { return glow(Rgb{1.0f, 1.0f, 0.75f}, Rgb{1.0f, 0.55f, 0.05f}, std::fabs(v - 0.8f) * 1.6f); });
}

// An arrow 30 units long (0.3 at scale 0.01); the game draws two copies crossed, so one vane suffices.
void buildArrow(Mesh& m, float)
{
    m.tube(ringsAlong({{0, 0, 15}, {0, 0, -10}}, {{0.7f, 0.7f}, {0.7f, 0.7f}}, kUp), 4, kLeft, TubeEnds::Capped);
    m.facetedTube(ringsAlong({{0, 0, -9}, {0, 0, -10}, {0, 0, -17}}, {{0, 0}, {2.2f, 2.2f}, {0, 0}}, kUp), 4, kRight);
    m.sheet({0, 0, 11}, {{0, 0.5f, 8}, {0, 3.2f, 12}, {0, 3.2f, 16}, {0, 0.5f, 14}}, 0.3f, kCorner);
    m.sheet({0, 0, 11}, {{0, -0.5f, 8}, {0, -3.2f, 12}, {0, -3.2f, 16}, {0, -0.5f, 14}}, 0.3f, kCorner);
}

void paintArrow(Skin& skin)
{
    skin.paint(kLeft, [](float, float v) { return Rgb{0.55f, 0.35f, 0.18f} * (0.85f + 0.15f * std::sin(v * 40)); });
    skin.paint(kRight, [](float, float v) { return mix(Rgb{0.85f, 0.88f, 0.95f}, Rgb{0.4f, 0.42f, 0.5f}, v); });
    skin.paint(kCorner, [](float u, float) { return mix(Rgb{0.95f, 0.2f, 0.15f}, Rgb{1.0f, 0.95f, 0.9f}, u); });
}

// An ice shard 24 units long (0.2 at scale 0.008) with two splinters.
void buildFrostShard(Mesh& m, float)
{
    m.facetedTube(ringsAlong({{0, 0, -10}, {0, 0, -5}, {0, 0, 6}, {0, 0, 14}}, {{0, 0}, {4, 4}, {3.5f, 3.5f}, {0, 0}}, kUp), 6,
                  kLeft);
    for (float side : {1.0f, -1.0f}) {
        m.facetedTube(ringsAlong({{0, 0, -6}, {side * 2.5f, 1.5f, -2}, {side * 5.5f, 3, 3}}, {{0, 0}, {1.6f, 1.6f}, {0, 0}}, kUp),
                      4, kRight);
    }
}

void paintFrostShard(Skin& skin)
{
    skin.paint(kLeft, [](float u, float v) {
        return mix(Rgb{0.95f, 1.0f, 1.0f}, Rgb{0.35f, 0.65f, 1.0f}, 0.5f + 0.5f * std::sin(u * 20 + v * 7));
    });
    skin.paint(kRight, [](float, float v) { return mix(Rgb{0.7f, 0.9f, 1.0f}, Rgb{1.0f, 1.0f, 1.0f}, v); });
}

// A bomb with fins, 25 units long (0.25 at scale 0.01), trailing a short flame.
void buildMissile(Mesh& m, float)
{
    m.lathe({0, 0, -11}, {0, 0, 1}, {{2.6f, 0}, {3.2f, 3}, {3.2f, 16}, {0, 23.5f}}, 6, kLeft, TubeEnds::Capped);
    for (int k = 0; k < 4; ++k) {
        const float a = kTau * k / 4;
        const Vec3 out{std::cos(a), std::sin(a), 0};
        m.sheet(out * 3 + Vec3{0, 0, -6}, {out * 3 + Vec3{0, 0, -2}, out * 7 + Vec3{0, 0, -10}, out * 3 + Vec3{0, 0, -11}}, 0.4f,
                kRight);
    }
    m.lathe({0, 0, -11.2f}, {0, 0, -1}, {{2.2f, 0}, {0, 7}}, 6, kCorner, TubeEnds::Open);
}

void paintMissile(Skin& skin)
{
    skin.paint(kLeft, [](float u, float v) {
        if (v > 0.8f) return Rgb{0.85f, 0.15f, 0.1f};
        return Rgb{0.35f, 0.38f, 0.3f} * (std::fabs(std::remainder(v * 5, 1.0f)) < 0.06f ? 0.6f : 1.0f) *
               (0.85f + 0.15f * upness(u));
    });
    skin.paint(kRight, [](float, float) { return Rgb{0.75f, 0.7f, 0.2f}; });
    skin.paint(kCorner, [](float, float v) { return glow(Rgb{1.0f, 1.0f, 0.7f}, Rgb{1.0f, 0.3f, 0.0f}, v); });
}

const ModelRecipe kProjectiles[] = {
    {"models/projectiles/arrow.md2", "arrow", 1, 64, buildArrow, {{"textures/models/projectiles/arrow.tga", paintArrow}}},
    {"models/projectiles/bullet.md2", "bullet", 1, 64, buildBullet, {{"textures/models/projectiles/bullet.tga", paintBullet}}},
    {"models/projectiles/frost.md2", "shard", 1, 64, buildFrostShard,
     {{"textures/models/projectiles/frost.tga", paintFrostShard}}},
    {"models/projectiles/missile.md2", "missile", 1, 64, buildMissile,
     {{"textures/models/projectiles/missile.tga", paintMissile}}},
};

}  // namespace

std::span<const ModelRecipe> projectileRecipes() { return kProjectiles; }

/*
 * Draws a mesh into a colour and depth buffer three times the asked size in each direction, then
 * averages that down to the final picture. The backdrop goes in first and leaves the depth
 * untouched, so the mesh replaces it wherever it covers a sample. Each triangle is projected and
 * tested sample by sample with edge weights, and the same weights blend its depth, skin
 * coordinates and normal. The depth test settles what is in front, so triangles need no sorting.
 */
#include "models/picture.h"

#include "common/random.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kSupersample = 3;

// Depth starts at the largest float, so the first triangle to reach a sample wins it. `colour`
// must stay declared before `depth`, whose length is taken from it.
struct Target {
    int size;
    std::vector<Rgb> colour;
    std::vector<float> depth;

    explicit Target(int size)
        : size(size), colour(static_cast<size_t>(size) * size), depth(colour.size(), std::numeric_limits<float>::max())
    {
    }
};

// `groundY` is the row of the planet's highest point; the circle's centre lies one radius below
// it. The planet is painted after the stars to hide those beneath the horizon, and the fixed seed
// puts the stars in the same places on each run.
void paintBackdrop(Target& target, float groundY)
{
    Random random(0x70E3);
    const int n = target.size;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float fy = float(y) / n;
            target.colour[y * n + x] = mix(Rgb{0.02f, 0.03f, 0.12f}, Rgb{0.16f, 0.08f, 0.25f}, fy);
        }
    }
    for (int i = 0; i < 60; ++i) {
        const int x = random.below(n), y = random.below(n);
        const float b = static_cast<float>(random.range(0.4, 1.0));
        target.colour[y * n + x] = Rgb{b, b, b * 0.9f};
    }
    // The curve of a planet the tower stands on.
    const float cx = n * 0.5f, radius = n * 2.2f, cy = groundY + radius;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float d = std::hypot(x - cx, y - cy);
            if (d < radius) {
                const float shade = 0.55f + 0.45f * smoothstep(radius, radius - n * 0.25f, d);
                target.colour[y * n + x] = mix(Rgb{0.35f, 0.3f, 0.28f}, Rgb{0.2f, 0.24f, 0.3f}, float(x) / n) * shade;
            }
        }
    }
}

// Takes the nearest texel. The clamp matters at the far edge: s = 256 on a skin 256 wide becomes
// 255.
Rgb sample(const Skin& skin, float s, float t)
{
    const int x = std::clamp(static_cast<int>(s), 0, skin.width - 1), y = std::clamp(static_cast<int>(t), 0, skin.height - 1);
    return skin.at(x, y);
}

}  // namespace

Image renderTowerPicture(const Mesh& mesh, const Skin& skin, int size)
{
    // Seen from the front, a little from the right and from above, without perspective.
    const Vec3 forward = normalized({-0.45f, -0.35f, -1.0f});
    const Vec3 right = normalized(cross(forward, {0, 1, 0})), up = cross(right, forward);
    const Vec3 light = normalized({-0.5f, 0.8f, 0.6f});

    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    for (Vec3 p : mesh.positions) {
        minX = std::min(minX, dot(p, right)), maxX = std::max(maxX, dot(p, right));
        minY = std::min(minY, dot(p, up)), maxY = std::max(maxY, dot(p, up));
    }
    const int n = size * kSupersample;
    // The larger extent fills 80 % of the buffer: 384 of 480 samples for a picture of 160.
    const float scale = 0.8f * n / std::max(maxX - minX, maxY - minY);
    const float offsetX = n * 0.5f - scale * (minX + maxX) * 0.5f, offsetY = n * 0.52f + scale * (minY + maxY) * 0.5f;
    // Rows count downwards, hence the minus on y. z is measured along the view direction, so
    // smaller is nearer.
    const auto project = [&](Vec3 p) { return Vec3{offsetX + scale * dot(p, right), offsetY - scale * dot(p, up), dot(p, forward)}; };

    Target target(n);
    paintBackdrop(target, project({0, 0, 0}).y - n * 0.02f);

    const std::vector<Vec3> normals = mesh.normals();
    for (const Mesh::Triangle& tri : mesh.triangles) {
        Vec3 screen[3];
        for (int k = 0; k < 3; ++k) screen[k] = project(mesh.positions[tri.vertex[k]]);
        const float area = (screen[1].x - screen[0].x) * (screen[2].y - screen[0].y) -
                           (screen[2].x - screen[0].x) * (screen[1].y - screen[0].y);
        // `area` is twice the signed area. Its sign is kept because dividing by it makes the
        // weights positive inside for either winding. Triangles seen edge-on are dropped, as they
        // would divide by nearly zero.
        if (std::fabs(area) < 1e-6f) continue;
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({screen[0].x, screen[1].x, screen[2].x}))));
        const int x1 = std::min(n - 1, static_cast<int>(std::ceil(std::max({screen[0].x, screen[1].x, screen[2].x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({screen[0].y, screen[1].y, screen[2].y}))));
        const int y1 = std::min(n - 1, static_cast<int>(std::ceil(std::max({screen[0].y, screen[1].y, screen[2].y}))));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const float px = x + 0.5f, py = y + 0.5f;
                float w[3];
                for (int k = 0; k < 3; ++k) {
                    const Vec3 a = screen[(k + 1) % 3], b = screen[(k + 2) % 3];
                    // Weight k is 1 at corner k and 0 on the opposite edge. For corners (0,0),
                    // (4,0), (0,4) the area is 16, and the sample at (1.5, 0.5) gets 8/16, 6/16
                    // and 2/16, which add up to 1.
                    w[k] = ((b.x - a.x) * (py - a.y) - (px - a.x) * (b.y - a.y)) / area;
                }
                if (w[0] < 0 || w[1] < 0 || w[2] < 0) continue;
                const float z = w[0] * screen[0].z + w[1] * screen[1].z + w[2] * screen[2].z;
                float& depth = target.depth[y * n + x];
                if (z >= depth) continue;
                depth = z;
                float s = 0, t = 0;
                Vec3 normal{};
                for (int k = 0; k < 3; ++k) {
                    const Mesh::TexCoord& c = mesh.texCoords[tri.texCoord[k]];
                    s += w[k] * c.s, t += w[k] * c.t;
                    normal = normal + normals[tri.vertex[k]] * w[k];
                }
                normal = normalized(normal);
                if (dot(normal, forward) > 0) normal = -normal;  // membranes and inner walls show both sides
                const float diffuse = std::max(0.0f, dot(normal, light));
                const Vec3 halfway = normalized(light - forward);
                const float specular = std::pow(std::max(0.0f, dot(normal, halfway)), 24.0f) * 0.35f;
                const Rgb texel = sample(skin, s, t);
                // The highlight is added outside the texel product, so it stays white whatever the
                // skin's colour. The result may exceed 1; it is averaged as it is and clamped in
                // toPixel.
                target.colour[y * n + x] = texel * (0.3f + 0.85f * diffuse) + Rgb{specular, specular, specular};
            }
        }
    }

    Image image(size, size, false);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Rgb sum;
            for (int dy = 0; dy < kSupersample; ++dy) {
                for (int dx = 0; dx < kSupersample; ++dx) {
                    sum = sum + target.colour[(y * kSupersample + dy) * n + x * kSupersample + dx];
                }
            }
            image.at(x, y) = toPixel(sum * (1.0f / (kSupersample * kSupersample)));
        }
    }
    return image;
}

/*
 * Paints the pieces that larger pictures are built from: a starry background, a sun, a lit planet,
 * an alien ship and a headed panel. Each function draws straight onto the caller's canvas in pixel
 * coordinates and keeps nothing between calls, so the order of calls is the order of the layers.
 * The background sets every pixel and therefore has to come first. Sun and globe work out how much
 * of each edge pixel they cover, which gives them smooth outlines over whatever lies beneath.
 */
#include "scenery.h"

#include "common/random.h"
#include "noise.h"
#include "text_style.h"

#include <cmath>

void paintSpace(Canvas& canvas, std::uint32_t seed, const Color& nebula)
{
    const int w = canvas.width(), h = canvas.height();
    canvas.fill([&](int x, int y) {
        // Both axes are divided by the height, so the clouds keep their proportions on a wide
        // canvas; u then simply runs past 1.
        const float u = float(x) / h, v = float(y) / h;
        const float cloud = fbm3(u * 2.5f, v * 2.5f, 0.3f, 6, seed);
        const float detail = fbm3(u * 7.f, v * 7.f, 1.7f, 4, seed + 1);
        const float density = std::pow(smoothstep(0.0f, 1.0f, cloud + 0.25f * detail), 2.f);
        const Color base{0.008f, 0.01f, 0.03f};
        return Color{base.r + nebula.r * density * 0.5f, base.g + nebula.g * density * 0.5f,
                     base.b + nebula.b * density * 0.5f, 1};
    });
    Random random(seed);
    // The number follows the area, so the stars are equally dense on any canvas: 700 by 600 pixels
    // get 300.
    const int stars = w * h / 1400;
    for (int i = 0; i < stars; ++i) {
        const float x = float(random.range(0, w)), y = float(random.range(0, h));
        // The cube makes most stars faint: a draw of 0.5 gives about 0.21, and only about one star
        // in eight passes 0.7 and gets the larger radius.
        const float brightness = float(std::pow(random.uniform(), 3.0)) * 0.9f + 0.1f;
        const float radius = brightness > 0.7f ? 1.3f : 0.7f;
        for (int j = int(y) - 3; j <= int(y) + 3; ++j)
            for (int k = int(x) - 3; k <= int(x) + 3; ++k) {
                const float d2 = (k + 0.5f - x) * (k + 0.5f - x) + (j + 0.5f - y) * (j + 0.5f - y);
                canvas.add(k, j, Color{1, 1, 1, brightness * std::exp(-d2 / (radius * radius))});
            }
    }
}

void paintSunDisc(Canvas& canvas, float cx, float cy, float radius, const Color& core, const Color& corona)
{
    // Both glows go down before the disc, which then covers their bright middle.
    canvas.glow(cx, cy, radius * 4.f, withAlpha(corona, 0.35f));
    canvas.glow(cx, cy, radius * 2.f, withAlpha(corona, 0.6f));
    for (int j = int(cy - radius) - 2; j <= int(cy + radius) + 2; ++j)
        for (int i = int(cx - radius) - 2; i <= int(cx + radius) + 2; ++i) {
            const float dx = (i + 0.5f - cx) / radius, dy = (j + 0.5f - cy) / radius;
            const float r = std::hypot(dx, dy);
            if (r > 1 + 1 / radius) continue;
            const float granule = 0.5f + 0.5f * fbm3(dx * 6, dy * 6, 0.5f, 4, 77);
            const Color c = mix(mix(Color{1, 1, 0.9f}, core, smoothstep(0.f, 1.f, r)), corona, granule * 0.25f);
            // Coverage falls from 1 to 0 across one pixel centred on the rim; at r = 1 it is 0.5.
            canvas.blend(i, j, c, clamp01((1 - r) * radius + 0.5f));
        }
}

void paintGlobe(Canvas& canvas, float cx, float cy, float radius, const Image& surface, float lightX, float lightY,
                float turn)
{
    // The light stands 1.5 radii in front of the screen. Its direction is worked out once, from
    // the globe's centre, so a light straight over the centre shines along z.
    float lx = lightX - cx, ly = lightY - cy, lz = radius * 1.5f;
    const float ll = std::sqrt(lx * lx + ly * ly + lz * lz);
    lx /= ll, ly /= ll, lz /= ll;
    for (int j = int(cy - radius) - 1; j <= int(cy + radius) + 1; ++j)
        for (int i = int(cx - radius) - 1; i <= int(cx + radius) + 1; ++i) {
            const float nx = (i + 0.5f - cx) / radius, ny = (j + 0.5f - cy) / radius;
            const float r2 = nx * nx + ny * ny;
            if (r2 > 1.05f) continue;
            // Pixels just outside the disc are still needed for the soft edge; without the limit
            // their square root would be NaN.
            const float nz = std::sqrt(std::fmax(0.f, 1 - r2));
            // `turn` counts whole revolutions, so 0.25 brings a point a quarter of the way round
            // the map to the middle of the disc.
            const float longitude = std::atan2(nx, nz) / float(2 * M_PI) + turn;
            const float latitude = std::asin(std::fmax(-1.f, std::fmin(1.f, ny)));
            // Subtracting the floor wraps any turn, negative ones too, into one revolution; the
            // modulo catches a result rounded up to exactly 1.
            const int sx = int((longitude - std::floor(longitude)) * surface.width) % surface.width;
            const int sy = std::min(surface.height - 1, int((latitude / float(M_PI) + 0.5f) * surface.height));
            const Image::Pixel& p = surface.at(sx, sy);
            const float light = std::fmax(0.f, nx * lx + ny * ly + nz * lz) * 1.1f + 0.04f;
            const float rim = std::pow(1 - nz, 3.f) * 0.35f;  // a thin haze of atmosphere at the edge
            // The haze is added after the lighting, so its bluish rim shows on the night side too.
            const Color c{p.r / 255.f * light + rim * 0.5f, p.g / 255.f * light + rim * 0.7f, p.b / 255.f * light + rim, 1};
            canvas.blend(i, j, c, clamp01((1 - std::sqrt(r2)) * radius + 0.5f));
        }
}

void paintRaider(Canvas& canvas, float cx, float cy, float size, bool facingLeft)
{
    // All parts are placed in units of half the width, and `dir` mirrors those off centre, so both
    // directions share one set of numbers.
    const float s = size / 2, dir = facingLeft ? -1.f : 1.f;
    canvas.glow(cx - dir * s * 1.1f, cy, s * 0.9f, Color{1.f, 0.35f, 0.1f, 0.5f});  // engine flame behind
    canvas.fillRoundRect(cx - s, cy - s * 0.22f, 2 * s, s * 0.44f, s * 0.22f, Color{0.16f, 0.2f, 0.14f});
    canvas.fillCircle(cx + dir * s * 0.15f, cy - s * 0.12f, s * 0.38f, Color{0.22f, 0.3f, 0.2f});
    canvas.fillRoundRect(cx - s * 0.9f, cy - s * 0.05f, 1.8f * s, s * 0.1f, s * 0.05f, Color{0.35f, 0.45f, 0.3f});
    canvas.fillCircle(cx + dir * s * 0.35f, cy - s * 0.15f, s * 0.08f, Color{1.f, 0.2f, 0.1f});
    canvas.fillCircle(cx + dir * s * 0.12f, cy - s * 0.18f, s * 0.08f, Color{1.f, 0.2f, 0.1f});
    canvas.glow(cx + dir * s * 0.24f, cy - s * 0.16f, s * 0.35f, Color{1.f, 0.2f, 0.1f, 0.4f});
}

// The heading must not be null, as it is turned into a std::string. Callers place their own
// content below the line at y = 58.
void paintHeadedPanel(Canvas& canvas, float opacity, const char* heading)
{
    const Color accent{0.55f, 0.85f, 1.0f};
    const int w = canvas.width(), h = canvas.height();
    canvas.fillRoundRect(0, 0, w, h, 14, Color{0.03f, 0.05f, 0.1f, opacity});
    canvas.strokeRoundRect(2, 2, w - 4, h - 4, 12, 2, withAlpha(accent, 0.8f));
    const FontFace face(Typeface::SerifBold, 30);
    TextStyle style;
    style.top = Color{1, 1, 1};
    style.bottom = accent;
    style.glow = 3;
    style.glowColor = Color{0.3f, 0.6f, 1.f, 0.5f};
    drawTextCentred(canvas, face, heading, w / 2, 14, style);
    canvas.fillRect(30, 58, w - 60, 1, withAlpha(accent, 0.5f));
}

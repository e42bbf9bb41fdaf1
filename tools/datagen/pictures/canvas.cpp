/*
 * Paints shapes, lines and coverage masks onto a floating-point picture and turns the result into
 * 8-bit pixels. Round shapes and lines measure the distance from a pixel's centre to their edge,
 * turn it into coverage and pass that to blend, which clips to the picture, so a shape may reach
 * over the border. Glows go through add instead, which can push channels above 1 until toImage
 * clamps them. Mask operations return new masks and leave the source unchanged; a mask reaches the
 * canvas through paintMask, where its values act as coverage.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>

float clamp01(float x) { return x < 0 ? 0 : (x > 1 ? 1 : x); }

Color mix(const Color& a, const Color& b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color withAlpha(Color c, float a)
{
    c.a = a;
    return c;
}

float Mask::at(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height) return 0.f;
    return values[std::size_t(y) * width + x];
}

// Averages along rows or columns with a running sum, so the cost per cell does not grow with the
// radius. Cells beyond the border count as zero while the divisor stays 2 * radius + 1, so values
// fade towards the border.
static void boxPass(std::vector<float>& v, int w, int h, int radius, bool horizontal)
{
    // The result needs its own buffer: the sum later subtracts the original values of cells
    // already averaged.
    std::vector<float> out(v.size());
    const int lines = horizontal ? h : w, length = horizontal ? w : h;
    for (int l = 0; l < lines; ++l) {
        auto idx = [&](int i) { return horizontal ? std::size_t(l) * w + i : std::size_t(i) * w + l; };
        float sum = 0;
        for (int i = -radius; i <= radius; ++i)
            if (i >= 0 && i < length) sum += v[idx(i)];
        for (int i = 0; i < length; ++i) {
            out[idx(i)] = sum / float(2 * radius + 1);
            // With radius 2, going from i = 3 to 4 moves the window from cells 1 to 5 to cells 2
            // to 6: cell 1 leaves and cell 6 enters.
            const int leaving = i - radius, entering = i + radius + 1;
            if (leaving >= 0) sum -= v[idx(leaving)];
            if (entering < length) sum += v[idx(entering)];
        }
    }
    v.swap(out);
}

Mask Mask::blurred(int radius) const
{
    Mask m = *this;
    if (radius <= 0) return m;
    // Each pass spreads values by radius cells, so three reach 3 * radius; pad the mask by that
    // much first if the blur must not be cut off at its border.
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(m.values, width, height, radius, true);
        boxPass(m.values, width, height, radius, false);
    }
    return m;
}

Mask Mask::grown(float radius) const
{
    Mask m(width, height);
    const int r = int(std::ceil(radius));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float best = 0;
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    const float d = std::sqrt(float(dx * dx + dy * dy));
                    // Half a cell is added so that the rim can fade: with radius 2 the offset (2,
                    // 1) lies 2.24 away and still counts with weight 0.26.
                    if (d > radius + 0.5f) continue;
                    const float soft = clamp01(radius + 0.5f - d);  // anti-aliased edge of the disc
                    best = std::max(best, at(x + dx, y + dy) * soft);
                }
            m.ref(x, y) = best;
        }
    return m;
}

// The content moves by the margin, so to keep its place it must be painted that much further left
// and up.
Mask Mask::padded(int margin) const
{
    Mask m(width + 2 * margin, height + 2 * margin);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) m.ref(x + margin, y + margin) = at(x, y);
    return m;
}

Canvas::Canvas(int width, int height, Color fill) : w(width), h(height), px(std::size_t(width) * height, fill) {}

void Canvas::blend(int x, int y, const Color& c, float coverage)
{
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    const float sa = clamp01(c.a * coverage);
    if (sa <= 0) return;
    Color& d = px[std::size_t(y) * w + x];
    // Colours are stored unmultiplied, so the weighted sum is divided by the new alpha.
    // Half-opaque paint over a half-opaque pixel gives alpha 0.75, of which the new colour makes
    // up two thirds. Over a fully transparent pixel the old colour drops out altogether.
    const float oa = sa + d.a * (1 - sa);
    if (oa <= 0) return;
    d.r = (c.r * sa + d.r * d.a * (1 - sa)) / oa;
    d.g = (c.g * sa + d.g * d.a * (1 - sa)) / oa;
    d.b = (c.b * sa + d.b * d.a * (1 - sa)) / oa;
    d.a = oa;
}

void Canvas::add(int x, int y, const Color& c)
{
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    Color& d = px[std::size_t(y) * w + x];
    d.r += c.r * c.a;
    d.g += c.g * c.a;
    d.b += c.b * c.a;
}

void Canvas::fill(const std::function<Color(int, int)>& shader)
{
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) set(x, y, shader(x, y));
}

void Canvas::fillRect(int x, int y, int width, int height, const Color& c)
{
    for (int j = y; j < y + height; ++j)
        for (int i = x; i < x + width; ++i) blend(i, j, c);
}

// Signed distance from (px, py) to a rounded rectangle: negative inside.
static float roundRectDistance(float px, float py, float x, float y, float width, float height, float radius)
{
    const float cx = x + width / 2, cy = y + height / 2;
    // Measured from the inner rectangle whose corners are the centres of the corner arcs, so the
    // radius must not exceed half the shorter side. For a 100 by 40 box at the origin with radius
    // 6, the point (99.5, 20) gives qx = 5.5 and the distance -0.5.
    const float qx = std::fabs(px - cx) - (width / 2 - radius), qy = std::fabs(py - cy) - (height / 2 - radius);
    const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - radius;
}

void Canvas::fillRoundRect(float x, float y, float width, float height, float radius, const Color& c)
{
    for (int j = int(y) - 1; j <= int(y + height) + 1; ++j)
        for (int i = int(x) - 1; i <= int(x + width) + 1; ++i) {
            const float d = roundRectDistance(i + 0.5f, j + 0.5f, x, y, width, height, radius);
            // A pixel centred on the edge gets half coverage; the fade runs from half a pixel
            // inside to half a pixel outside.
            blend(i, j, c, clamp01(0.5f - d));
        }
}

void Canvas::strokeRoundRect(float x, float y, float width, float height, float radius, float line, const Color& c)
{
    // The line straddles the edge, and this margin of two pixels has room for lines up to 4 wide.
    for (int j = int(y) - 2; j <= int(y + height) + 2; ++j)
        for (int i = int(x) - 2; i <= int(x + width) + 2; ++i) {
            const float d = roundRectDistance(i + 0.5f, j + 0.5f, x, y, width, height, radius);
            blend(i, j, c, clamp01(line / 2 + 0.5f - std::fabs(d)));
        }
}

void Canvas::fillCircle(float cx, float cy, float radius, const Color& c)
{
    for (int j = int(cy - radius) - 1; j <= int(cy + radius) + 1; ++j)
        for (int i = int(cx - radius) - 1; i <= int(cx + radius) + 1; ++i) {
            const float d = std::hypot(i + 0.5f - cx, j + 0.5f - cy) - radius;
            blend(i, j, c, clamp01(0.5f - d));
        }
}

void Canvas::ring(float cx, float cy, float radius, float line, const Color& c)
{
    const float outer = radius + line;
    for (int j = int(cy - outer) - 1; j <= int(cy + outer) + 1; ++j)
        for (int i = int(cx - outer) - 1; i <= int(cx + outer) + 1; ++i) {
            const float d = std::fabs(std::hypot(i + 0.5f - cx, j + 0.5f - cy) - radius);
            blend(i, j, c, clamp01(line / 2 + 0.5f - d));
        }
}

void Canvas::glow(float cx, float cy, float radius, const Color& c)
{
    for (int j = int(cy - radius) - 1; j <= int(cy + radius) + 1; ++j)
        for (int i = int(cx - radius) - 1; i <= int(cx + radius) + 1; ++i) {
            const float d = std::hypot(i + 0.5f - cx, j + 0.5f - cy) / radius;
            if (d >= 1) continue;
            // The square makes the light fall off quickly: halfway out a quarter is left.
            const float k = (1 - d) * (1 - d);
            add(i, j, withAlpha(c, c.a * k));
        }
}

void Canvas::line(float x0, float y0, float x1, float y1, float width, const Color& c)
{
    // The lower limit keeps a line of zero length from dividing by zero; it becomes a round dot.
    const float dx = x1 - x0, dy = y1 - y0, len2 = std::max(dx * dx + dy * dy, 1e-6f);
    const int left = int(std::min(x0, x1) - width) - 1, right = int(std::max(x0, x1) + width) + 1;
    const int top = int(std::min(y0, y1) - width) - 1, bottom = int(std::max(y0, y1) + width) + 1;
    for (int j = top; j <= bottom; ++j)
        for (int i = left; i <= right; ++i) {
            const float px = i + 0.5f, py = j + 0.5f;
            // Position of the nearest point along the line; clamping it to the ends gives them
            // round caps.
            const float t = clamp01(((px - x0) * dx + (py - y0) * dy) / len2);
            const float d = std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
            blend(i, j, c, clamp01(width / 2 + 0.5f - d));
        }
}

void Canvas::paintMask(const Mask& mask, int x, int y, const std::function<Color(int, int)>& paint)
{
    for (int j = 0; j < mask.height; ++j)
        for (int i = 0; i < mask.width; ++i) {
            const float m = mask.at(i, j);
            // The callback gets canvas coordinates, not mask coordinates, and may be asked for
            // points outside the canvas, since blend clips only afterwards.
            if (m > 0) blend(x + i, y + j, paint(x + i, y + j), m);
        }
}

void Canvas::paintMask(const Mask& mask, int x, int y, const Color& c)
{
    paintMask(mask, x, y, [&](int, int) { return c; });
}

static std::uint8_t toByte(float v, float offset = 0) { return std::uint8_t(std::lround(clamp01(v) * 255.f + offset)); }

// A fixed value in -0.5 to 0.5 for each pixel.
static float ditherOffset(int x, int y)
{
    // Hashing the coordinates instead of drawing random numbers gives the same picture on every
    // run.
    std::uint32_t h = std::uint32_t(x) * 0x8da6b343u ^ std::uint32_t(y) * 0xd8163841u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return float(h & 0xffff) / 65536.f - 0.5f;
}

Image Canvas::toImage(bool alpha, bool dither) const
{
    Image image(w, h, alpha);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color& c = get(x, y);
            // Scaling to at most 0.49 either way matters at black: an offset of -0.5 would round
            // to -1 and wrap to 255. All three colour channels share the offset, so greys stay
            // grey.
            const float d = dither ? ditherOffset(x, y) * 0.98f : 0.f;
            image.at(x, y) = {toByte(c.r, d), toByte(c.g, d), toByte(c.b, d), alpha ? toByte(c.a) : std::uint8_t(255)};
        }
    return image;
}

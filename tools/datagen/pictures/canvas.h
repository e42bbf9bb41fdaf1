#pragma once

#include "common/shaping.h"

#include "common/image.h"

#include <functional>
#include <vector>

// Colour with straight (not premultiplied) alpha, each channel 0 to 1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
};
Color mix(const Color& a, const Color& b, float t);
Color withAlpha(Color c, float a);

// Coverage values 0 to 1 (lettering, shapes) that can be grown, blurred and painted in a colour.
struct Mask {
    int width = 0, height = 0;
    std::vector<float> values;

    Mask() = default;
    Mask(int w, int h) : width(w), height(h), values(std::size_t(w) * h, 0.f) {}
    float at(int x, int y) const;  // 0 outside
    float& ref(int x, int y) { return values[std::size_t(y) * width + x]; }

    Mask blurred(int radius) const;  // three box passes: close to a Gaussian
    Mask grown(float radius) const;  // each value becomes the maximum within the radius
    Mask padded(int margin) const;   // a border of empty cells on every side
};

// A floating-point picture to paint on; converted to an Image for writing.
class Canvas {
public:
    Canvas(int width, int height, Color fill);

    int width() const { return w; }
    int height() const { return h; }
    Color get(int x, int y) const { return px[std::size_t(y) * w + x]; }
    void set(int x, int y, const Color& c) { px[std::size_t(y) * w + x] = c; }
    // Source-over blend of c with c.a scaled by coverage; ignores points outside.
    void blend(int x, int y, const Color& c, float coverage = 1.f);
    void add(int x, int y, const Color& c);  // additive light, alpha kept

    // Calls shader(x, y) for every pixel and stores the result.
    void fill(const std::function<Color(int x, int y)>& shader);
    void fillRect(int x, int y, int width, int height, const Color& c);
    // Anti-aliased rounded rectangle; 'shader' colours it by local position.
    void fillRoundRect(float x, float y, float width, float height, float radius, const Color& c);
    void strokeRoundRect(float x, float y, float width, float height, float radius, float line, const Color& c);
    void fillCircle(float cx, float cy, float radius, const Color& c);
    void ring(float cx, float cy, float radius, float line, const Color& c);
    void glow(float cx, float cy, float radius, const Color& c);  // additive soft disc
    void line(float x0, float y0, float x1, float y1, float width, const Color& c);
    // Paints the mask with its top-left corner at (x, y), coloured per pixel by 'paint'.
    void paintMask(const Mask& mask, int x, int y, const std::function<Color(int x, int y)>& paint);
    void paintMask(const Mask& mask, int x, int y, const Color& c);

    // 'dither' breaks the steps of 8-bit colour in dark, smooth gradients (a fixed pattern per pixel).
    Image toImage(bool alpha, bool dither = false) const;

private:
    int w, h;
    std::vector<Color> px;
};

float clamp01(float x);

#pragma once

#include <cstdint>
#include <vector>

// An 8-bit RGBA picture, first row at the top, as the generators hand it to the file writers.
struct Image {
    struct Pixel {
        std::uint8_t r = 0, g = 0, b = 0, a = 255;
    };

    int width = 0;
    int height = 0;
    bool hasAlpha = false;  // false: written without an alpha channel (opaque)
    std::vector<Pixel> pixels;

    Image() = default;
    Image(int w, int h, bool alpha) : width(w), height(h), hasAlpha(alpha), pixels(std::size_t(w) * h) {}

    Pixel& at(int x, int y) { return pixels[std::size_t(y) * width + x]; }
    const Pixel& at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

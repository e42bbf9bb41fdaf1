/*
 * Reads drawn pixels back and measures or compares them. OpenGL counts rows from the bottom and
 * the layouts count from the top, so screenPixel() and ScreenFrame flip y on access while the
 * stored rows stay bottom first. A ScreenFrame is a snapshot: later drawing does not change it.
 */
#include "support/pixels.h"

#include "math/screen.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

std::vector<unsigned char> readPixels(int width, int height, unsigned int format, int x, int y)
{
    const int channels = format == GL_RGB ? 3 : 4;
    std::vector<unsigned char> pixels(std::size_t(width) * height * channels);
    GLint alignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    // Rows must be tightly packed to fit the buffer: 5 RGB pixels take 15 bytes, which an
    // alignment of 4 would pad to 16. The caller's setting is put back afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, format, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    return pixels;
}

Rgba pixelAt(int x, int y)
{
    unsigned char p[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2], p[3]};
}

Rgb screenPixel(int x, int y)
{
    const Rgba p = pixelAt(x, screenHeight - 1 - y);
    return {p[0], p[1], p[2]};
}

ScreenFrame::ScreenFrame()
{
    // GL_BACK belongs to the window's own framebuffer, so no framebuffer object may be bound for
    // reading here.
    glReadBuffer(GL_BACK);
    pixels = readPixels(screenWidth, screenHeight, GL_RGB);
}

Rgb ScreenFrame::at(int x, int y) const
{
    // On a 1024 x 768 screen, y = 0 is stored row 767, so at(0, 0) starts at byte 767 x 1024 x 3 =
    // 2356224.
    const unsigned char* p = &pixels[(std::size_t(screenHeight - 1 - y) * screenWidth + x) * 3];
    return {p[0], p[1], p[2]};
}

int ScreenFrame::brightness(int x, int y) const
{
    const Rgb c = at(x, y);
    return c[0] + c[1] + c[2];
}

double ScreenFrame::meanBrightness(int x0, int y0, int width, int height) const
{
    double sum = 0.0;
    for (int y = y0; y < y0 + height; ++y)
        for (int x = x0; x < x0 + width; ++x) sum += brightness(x, y);
    return sum / (width * height);
}

ScreenFrame ScreenFrame::mapped(const std::function<Rgb(const Rgb&)>& change) const
{
    ScreenFrame changed = *this;
    for (std::size_t i = 0; i + 2 < changed.pixels.size(); i += 3) {
        const Rgb c = change({pixels[i], pixels[i + 1], pixels[i + 2]});
        // `change` works on ints and may leave the byte range: 300 is stored as 255 and -5 as 0.
        for (int k = 0; k < 3; ++k) changed.pixels[i + k] = static_cast<unsigned char>(std::clamp(c[k], 0, 255));
    }
    return changed;
}

void ScreenFrame::save(const char* name) const
{
    const char* dir = std::getenv("CORVANTIS_SCREENSHOT_DIR");
    if (!dir) return;
    FILE* out = std::fopen((std::string(dir) + "/" + name + ".ppm").c_str(), "wb");
    if (!out) return;
    std::fprintf(out, "P6\n%d %d\n255\n", screenWidth, screenHeight);
    // PPM expects the top row first, so the stored rows are written in reverse.
    for (int y = screenHeight - 1; y >= 0; --y) std::fwrite(&pixels[std::size_t(y) * screenWidth * 3], 1, screenWidth * 3, out);
    std::fclose(out);
}

int differingPixels(const ScreenFrame& a, const ScreenFrame& b, int x0, int y0, int width, int height)
{
    int n = 0;
    // Clipping keeps at() inside the frame: x0 = -10 with width 30 visits columns 0 to 19. A
    // brightness difference of exactly 30 is not counted.
    for (int y = std::max(0, y0); y < std::min(screenHeight, y0 + height); ++y)
        for (int x = std::max(0, x0); x < std::min(screenWidth, x0 + width); ++x)
            if (std::abs(a.brightness(x, y) - b.brightness(x, y)) > 30) ++n;
    return n;
}

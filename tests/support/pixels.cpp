#include "support/pixels.h"

#include "math/screen.h"

#include <GL/glew.h>

std::vector<unsigned char> readPixels(int width, int height, unsigned int format)
{
    const int channels = format == GL_RGB ? 3 : 4;
    std::vector<unsigned char> pixels(std::size_t(width) * height * channels);
    GLint alignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, format, GL_UNSIGNED_BYTE, pixels.data());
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

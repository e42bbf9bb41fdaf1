#pragma once

#include <array>
#include <vector>

// Reading back what a test drew, from the current read buffer: the back buffer of the window
// (Mesa's software swap leaves it as it was, so a frame can still be read after its swap) or the
// framebuffer object that is bound.

using Rgb = std::array<int, 3>;
using Rgba = std::array<int, 4>;

// The rectangle of the given size from the lower left corner, rows bottom first, tightly packed:
// 3 bytes a pixel for GL_RGB, 4 for GL_RGBA.
std::vector<unsigned char> readPixels(int width, int height, unsigned int format);
// One pixel, x and y counted from the lower left as OpenGL counts.
Rgba pixelAt(int x, int y);
// One pixel of the 1024 x 768 screen, y counted from the top as the 2D layouts count.
Rgb screenPixel(int x, int y);

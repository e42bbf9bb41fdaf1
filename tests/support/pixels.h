#pragma once

#include <array>
#include <functional>
#include <vector>

// Reading back what a test drew, from the current read buffer: the back buffer of the window
// (Mesa's software swap leaves it as it was, so a frame can still be read after its swap) or the
// framebuffer object that is bound.

using Rgb = std::array<int, 3>;
using Rgba = std::array<int, 4>;

// The rectangle of the given size with its lower left corner at (x, y), rows bottom first, tightly
// packed: 3 bytes a pixel for GL_RGB, 4 for GL_RGBA.
std::vector<unsigned char> readPixels(int width, int height, unsigned int format, int x = 0, int y = 0);
// One pixel, x and y counted from the lower left as OpenGL counts.
Rgba pixelAt(int x, int y);
// One pixel of the 1024 x 768 screen, y counted from the top as the 2D layouts count.
Rgb screenPixel(int x, int y);

// A whole 1024 x 768 frame read back from the window's back buffer (Mesa's software swap leaves it
// as it was), looked at with the origin top left as the layout counts.
class ScreenFrame {
public:
    ScreenFrame();

    Rgb at(int x, int y) const;
    int brightness(int x, int y) const;  // the sum of the three channels
    double meanBrightness(int x0, int y0, int width, int height) const;
    // The frame with every pixel changed by `change` (as an eye with a colour deficiency sees it, say).
    ScreenFrame mapped(const std::function<Rgb(const Rgb&)>& change) const;
    // Writes the frame as NAME.ppm into the folder CORVANTIS_SCREENSHOT_DIR names, if it names one.
    void save(const char* name) const;

private:
    std::vector<unsigned char> pixels;  // rows bottom first, as read
};

// Pixels of the rectangle (clipped to the screen) whose brightness differs by more than 30.
int differingPixels(const ScreenFrame& a, const ScreenFrame& b, int x0, int y0, int width, int height);

/*
 * Fits the fixed layout into a framebuffer of any size, with one scale for both axes and the
 * picture centred between bars. The constructor works out the scale and the picture's rectangle,
 * and the other methods convert with them. Framebuffer rectangles count from the bottom left,
 * cursor positions from the top left, so the two use different vertical margins.
 */
#include "platform/screen_mapping.h"

#include "math/screen.h"

#include <algorithm>
#include <cmath>

ScreenMapping::ScreenMapping() : ScreenMapping(screenWidth, screenHeight, screenWidth, screenHeight) {}

// Sizes are raised to at least 1 because a minimised window can report 0, which would lead to
// divisions by zero later.
ScreenMapping::ScreenMapping(int framebufferWidth, int framebufferHeight, int windowWidth, int windowHeight)
    : bufferWidth(std::max(framebufferWidth, 1)),
      bufferHeight(std::max(framebufferHeight, 1)),
      windowWidth(std::max(windowWidth, 1)),
      windowHeight(std::max(windowHeight, 1))
{
    // The smaller ratio lets both sides fit: a framebuffer 2 times the layout's width and 1.5
    // times its height gives 1.5, with bars left and right.
    pixelsPerUnit = std::min(double(bufferWidth) / screenWidth, double(bufferHeight) / screenHeight);
    pictureWidth = std::min(int(std::lround(screenWidth * pixelsPerUnit)), bufferWidth);
    pictureHeight = std::min(int(std::lround(screenHeight * pixelsPerUnit)), bufferHeight);
    left = (bufferWidth - pictureWidth) / 2;
    // The odd row of an odd bar goes to the bottom, so the picture's top edge is found the same
    // way as its left one.
    bottom = bufferHeight - pictureHeight - (bufferHeight - pictureHeight) / 2;
}

PixelRect ScreenMapping::picture() const { return {left, bottom, pictureWidth, pictureHeight}; }

bool ScreenMapping::hasBars() const { return pictureWidth != bufferWidth || pictureHeight != bufferHeight; }

int ScreenMapping::mapX(int x) const
{
    // The far edge is taken from the picture itself, so that rounding cannot leave it a pixel off.
    if (x == screenWidth) return left + pictureWidth;
    return left + int(std::lround(x * pixelsPerUnit));
}

int ScreenMapping::mapY(int y) const
{
    if (y == screenHeight) return bottom + pictureHeight;
    return bottom + int(std::lround(y * pixelsPerUnit));
}

PixelRect ScreenMapping::toFramebuffer(int x, int y, int width, int height) const
{
    // Sizes come from mapped edges, so neighbours share a border without gap or overlap. At scale
    // 1.5, units 0 to 1 and 1 to 2 become 2 pixels and 1 pixel.
    const int x0 = mapX(x), y0 = mapY(y);
    return {x0, y0, mapX(x + width) - x0, mapY(y + height) - y0};
}

namespace {
// Rounding up and down in integers, so that an edge on a pixel's border stays exactly there.
int divideRoundingUp(int numerator, int denominator) { return (numerator + denominator - 1) / denominator; }
}  // namespace

PixelRect ScreenMapping::wholePixelsIn(int x, int y, int width, int height) const
{
    // The start rounds up and the end down: at scale 1.5, units 1 to 3 span 1.5 to 4.5 and give
    // pixels 2 to 4. A sliver holding no whole pixel may end before it starts, hence the clamp to
    // 0.
    const int x0 = divideRoundingUp(x * pictureWidth, screenWidth), x1 = (x + width) * pictureWidth / screenWidth;
    const int y0 = divideRoundingUp(y * pictureHeight, screenHeight), y1 = (y + height) * pictureHeight / screenHeight;
    return {left + x0, bottom + y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

bool ScreenMapping::coversWholePixelsOnly(int x, int y, int width, int height) const
{
    // A remainder of 0 means that the edge falls exactly between two pixels.
    return (x * pictureWidth) % screenWidth == 0 && ((x + width) * pictureWidth) % screenWidth == 0 &&
           (y * pictureHeight) % screenHeight == 0 && ((y + height) * pictureHeight) % screenHeight == 0;
}

void ScreenMapping::toLayout(double windowX, double windowY, int& x, int& y) const
{
    const double pixelX = windowX * bufferWidth / windowWidth;
    const double pixelY = windowY * bufferHeight / windowHeight;
    const int top = bufferHeight - pictureHeight - bottom;
    // floor keeps the bars outside the layout: half a unit left of the picture gives -1, where a
    // cast alone would give 0.
    x = int(std::floor((pixelX - left) / pixelsPerUnit));
    y = int(std::floor((pixelY - top) / pixelsPerUnit));
}

void ScreenMapping::toWindow(int x, int y, double& windowX, double& windowY) const
{
    const int top = bufferHeight - pictureHeight - bottom;
    // Half a unit more aims at the unit's centre, so toLayout's floor leads back to the same x and
    // y.
    windowX = (left + (x + 0.5) * pixelsPerUnit) * windowWidth / bufferWidth;
    windowY = (top + (y + 0.5) * pixelsPerUnit) * windowHeight / bufferHeight;
}

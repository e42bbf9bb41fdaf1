#include "math/screen.h"
#include "platform/screen_mapping.h"

#include <gtest/gtest.h>

#include <ostream>

void PrintTo(const PixelRect& r, std::ostream* out) { *out << r.x << "," << r.y << " " << r.width << "x" << r.height; }

namespace {

struct Case {
    int framebufferWidth, framebufferHeight, windowWidth, windowHeight;
    double scale;
    PixelRect picture;
};

// Desktop sizes, both bar directions, odd sizes with an odd pixel to share out, HiDPI, and a
// minimised window.
const Case cases[] = {
    {1024, 768, 1024, 768, 1.0, {0, 0, 1024, 768}},
    {1280, 1024, 1280, 1024, 1.25, {0, 32, 1280, 960}},        // narrower than the layout: bars top and bottom
    {1920, 1080, 1920, 1080, 1.40625, {240, 0, 1440, 1080}},   // wider: bars at the sides
    {2560, 1440, 2560, 1440, 1.875, {320, 0, 1920, 1440}},
    {1921, 1080, 1921, 1080, 1.40625, {240, 0, 1440, 1080}},   // the odd column goes to the right bar
    {1001, 999, 1001, 999, 1001.0 / 1024, {0, 124, 1001, 751}},  // and the odd row to the bottom one
    {2048, 1536, 1024, 768, 2.0, {0, 0, 2048, 1536}},          // HiDPI: two pixels per window unit
    {0, 0, 0, 0, 1.0 / 1024, {0, 0, 1, 1}},                    // minimised
};

}  // namespace

TEST(ScreenMapping, ScalesAndCentresTheLayoutWithoutStretching)
{
    for (const Case& c : cases) {
        const ScreenMapping m(c.framebufferWidth, c.framebufferHeight, c.windowWidth, c.windowHeight);
        SCOPED_TRACE(testing::Message() << c.framebufferWidth << "x" << c.framebufferHeight);
        EXPECT_DOUBLE_EQ(m.scale(), c.scale);
        EXPECT_EQ(m.picture(), c.picture);
        EXPECT_EQ(m.toFramebuffer(0, 0, screenWidth, screenHeight), c.picture);
        EXPECT_EQ(m.hasBars(), c.picture.width != m.framebufferWidth() || c.picture.height != m.framebufferHeight());
    }
    EXPECT_FALSE(ScreenMapping().hasBars());
    EXPECT_EQ(ScreenMapping().picture(), (PixelRect{0, 0, screenWidth, screenHeight}));
}

TEST(ScreenMapping, NeighbouringLayoutRectanglesStayNeighbours)
{
    // The 3D view and the panel beside it, a one-pixel line, a scissor box in the middle.
    for (const Case& c : cases) {
        const ScreenMapping m(c.framebufferWidth, c.framebufferHeight, c.windowWidth, c.windowHeight);
        SCOPED_TRACE(testing::Message() << c.framebufferWidth << "x" << c.framebufferHeight);
        const PixelRect view = m.toFramebuffer(0, 0, 824, screenHeight);
        const PixelRect panel = m.toFramebuffer(824, 0, 200, screenHeight);
        EXPECT_EQ(view.x, c.picture.x);
        EXPECT_EQ(view.x + view.width, panel.x);
        EXPECT_EQ(panel.x + panel.width, c.picture.x + c.picture.width);
        EXPECT_EQ(view.height, c.picture.height);
        const PixelRect lower = m.toFramebuffer(10, 0, 300, 101), upper = m.toFramebuffer(10, 101, 300, 50);
        EXPECT_EQ(lower.y + lower.height, upper.y);
        EXPECT_GE(m.toFramebuffer(500, 500, 1, 1).width, 0);
    }
    const ScreenMapping wide(1920, 1080, 1920, 1080);
    EXPECT_EQ(wide.toFramebuffer(824, 0, 200, 768), (PixelRect{240 + 1159, 0, 281, 1080}));
}

TEST(ScreenMapping, WholePixelsLieInsideTheScaledRectangleAndMissOnlyCutEdges)
{
    // The side panel: where the scale puts its left edge on a pixel border, the whole pixels are
    // the panel's pixels; where the edge cuts a column, that column is left out.
    for (const Case& c : cases) {
        const ScreenMapping m(c.framebufferWidth, c.framebufferHeight, c.windowWidth, c.windowHeight);
        SCOPED_TRACE(testing::Message() << c.framebufferWidth << "x" << c.framebufferHeight);
        const PixelRect whole = m.wholePixelsIn(824, 0, 200, screenHeight);
        const double left = c.picture.x + 824.0 * c.picture.width / screenWidth;
        EXPECT_GE(whole.x, left);
        EXPECT_LT(whole.x, left + 1.0);
        EXPECT_EQ(whole.x + whole.width, c.picture.x + c.picture.width);
        EXPECT_EQ(whole.y, c.picture.y);
        EXPECT_EQ(whole.height, c.picture.height);
    }
    EXPECT_EQ(ScreenMapping().wholePixelsIn(824, 0, 200, 768), (PixelRect{824, 0, 200, 768}));
    EXPECT_EQ(ScreenMapping(1920, 1080, 1920, 1080).wholePixelsIn(824, 0, 200, 768), (PixelRect{240 + 1159, 0, 281, 1080}));
    // 824 x 1001 / 1024 = 805.5: the view ends at 805, the cut column 805 is nobody's whole pixel.
    EXPECT_EQ(ScreenMapping(1001, 999, 1001, 999).toFramebuffer(0, 0, 824, 768).width, 805);
    EXPECT_EQ(ScreenMapping(1001, 999, 1001, 999).wholePixelsIn(824, 0, 200, 768).x, 806);
    EXPECT_EQ(ScreenMapping().wholePixelsIn(10, 10, 0, 5).width, 0);
    EXPECT_TRUE(ScreenMapping().coversWholePixelsOnly(824, 0, 200, 768));
    EXPECT_TRUE(ScreenMapping(1280, 1024, 1280, 1024).coversWholePixelsOnly(824, 0, 200, 768));
    EXPECT_FALSE(ScreenMapping(1920, 1080, 1920, 1080).coversWholePixelsOnly(824, 0, 200, 768));
    EXPECT_TRUE(ScreenMapping(1920, 1080, 1920, 1080).coversWholePixelsOnly(0, 0, 1024, 768));
}

TEST(ScreenMapping, MousePositionsRoundTripAndFallOffThePictureOnTheBars)
{
    const int points[][2] = {{0, 0}, {1023, 767}, {824, 0}, {500, 300}, {1, 766}, {333, 444}};
    for (const Case& c : cases) {
        if (c.framebufferWidth == 0) continue;  // a minimised window has no pixel per layout pixel
        const ScreenMapping m(c.framebufferWidth, c.framebufferHeight, c.windowWidth, c.windowHeight);
        SCOPED_TRACE(testing::Message() << c.framebufferWidth << "x" << c.framebufferHeight);
        for (const auto& p : points) {
            double wx = 0, wy = 0;
            m.toWindow(p[0], p[1], wx, wy);
            int x = -1, y = -1;
            m.toLayout(wx, wy, x, y);
            EXPECT_EQ(x, p[0]);
            EXPECT_EQ(y, p[1]);
        }
        // The picture's corners, in window units, are the layout's corners.
        const double perPixelX = double(c.windowWidth) / c.framebufferWidth;
        const double perPixelY = double(c.windowHeight) / c.framebufferHeight;
        const int top = c.framebufferHeight - c.picture.y - c.picture.height;
        int x = 0, y = 0;
        m.toLayout(c.picture.x * perPixelX, top * perPixelY, x, y);
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, 0);
        m.toLayout((c.picture.x + c.picture.width - 0.5) * perPixelX, (top + c.picture.height - 0.5) * perPixelY, x, y);
        EXPECT_EQ(x, screenWidth - 1);
        EXPECT_EQ(y, screenHeight - 1);
        if (c.picture.x > 0) {
            m.toLayout(0.0, top * perPixelY + 1, x, y);
            EXPECT_LT(x, 0) << "the left bar is left of the layout";
        }
        if (top > 0) {
            m.toLayout(c.picture.x * perPixelX + 1, 0.0, x, y);
            EXPECT_LT(y, 0) << "the top bar is above the layout";
        }
    }
    // HiDPI: the window reports half the framebuffer's pixels.
    int x = 0, y = 0;
    ScreenMapping(2048, 1536, 1024, 768).toLayout(100.5, 200.25, x, y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 200);
}

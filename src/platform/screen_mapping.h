#pragma once

// A rectangle of framebuffer pixels the way OpenGL counts them: origin at the bottom left.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelRect&) const = default;
};

// Where the game's fixed screenWidth x screenHeight layout lies in a framebuffer of any size.
//
// The layout is scaled by one factor that keeps its proportions and fills the framebuffer's width
// or height; it is centred, and what it leaves over (bars at the sides or at top and bottom) stays
// black. Layout rectangles here count from the bottom left as glViewport does; mouse positions
// count from the top left as the window reports them. On HiDPI screens the window's coordinates
// (where the mouse is reported) and the framebuffer's pixels differ by a further factor.
//
// A value type; the platform layer keeps the window's current one.
class ScreenMapping {
public:
    ScreenMapping();  // the layout drawn one to one
    // Sizes below one pixel (a minimised window) count as one, so the mapping always stays usable.
    ScreenMapping(int framebufferWidth, int framebufferHeight, int windowWidth, int windowHeight);

    double scale() const { return pixelsPerUnit; }  // framebuffer pixels per layout pixel
    int framebufferWidth() const { return bufferWidth; }
    int framebufferHeight() const { return bufferHeight; }

    // The whole layout in framebuffer pixels.
    PixelRect picture() const;
    // True when the picture leaves bars of the framebuffer uncovered.
    bool hasBars() const;
    // A layout rectangle (origin bottom left) in framebuffer pixels. Its edges are mapped, so
    // rectangles that touch in the layout touch on screen.
    PixelRect toFramebuffer(int x, int y, int width, int height) const;
    // The framebuffer pixels wholly inside a layout rectangle (origin bottom left) as the 2D
    // passes draw it, scaled over the picture: every sample of these is covered, those of the
    // pixels on a cut edge only in part.
    PixelRect wholePixelsIn(int x, int y, int width, int height) const;
    // Whether those whole pixels are all the rectangle covers: its edges lie on pixel borders.
    bool coversWholePixelsOnly(int x, int y, int width, int height) const;

    // The layout pixel under a window position (origin top left); off the picture it lies outside
    // 0..screenWidth-1 x 0..screenHeight-1.
    void toLayout(double windowX, double windowY, int& x, int& y) const;
    // The window position of the middle of a layout pixel; toLayout takes it back to that pixel.
    void toWindow(int x, int y, double& windowX, double& windowY) const;

private:
    int mapX(int x) const;  // a layout column edge to a framebuffer column edge
    int mapY(int y) const;  // a layout row edge, counted from the bottom

    int bufferWidth;
    int bufferHeight;
    int windowWidth;
    int windowHeight;
    double pixelsPerUnit;
    int left;    // framebuffer columns left of the picture
    int bottom;  // framebuffer rows below the picture
    int pictureWidth;
    int pictureHeight;
};

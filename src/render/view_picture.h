#pragma once

#include <array>
#include <functional>

// A picture that depends on the view alone (the modelview and projection matrices and the
// viewport's size), kept in a single-sample texture as large as the viewport. While the view stays
// as it is, showing it copies the texture onto the viewport texel for texel instead of drawing the
// picture again: on a software rasteriser a full-view fill with filtered textures costs several
// times such a copy. The copy differs from drawing straight into a multisampled window only where
// the picture's own edges cross a pixel (there the window would mix its samples); a player cannot
// tell. The framebuffer and texture are made at the first show, so an object that is never shown
// (a game without a window) touches no OpenGL, and deleted with the object. Main thread only.
class ViewPicture {
public:
    ViewPicture() = default;
    ~ViewPicture();
    ViewPicture(const ViewPicture&) = delete;
    ViewPicture& operator=(const ViewPicture&) = delete;

    // Puts the picture on the current viewport, painting it afresh first when the view changed.
    // `paint` must draw the whole of it without depth testing, replacing what lies below.
    void show(const std::function<void()>& paint);

    // Off: show paints straight into the window every time (the reference the bench compares).
    static inline bool enabled = true;

private:
    struct View {
        std::array<float, 16> modelview{}, projection{};
        int width = 0, height = 0;
        bool operator==(const View& other) const = default;
    };
    void makeObjects();
    void paintInto(const View& view, const std::function<void()>& paint);
    void copyOntoViewport() const;

    unsigned int framebuffer = 0, texture = 0;
    int textureWidth = 0, textureHeight = 0;
    View paintedView;
    bool painted = false;
};

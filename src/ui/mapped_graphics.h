#pragma once

#include <guichan/opengl/openglgraphics.hpp>

// The widget library's OpenGL drawing, laid out in the game's screenWidth x screenHeight and put
// on screen through the platform's mapping: its viewport is the mapped picture, its clip
// rectangles are mapped scissor rectangles, and its lines and points grow with the picture.
// The library itself counts its scissor rectangles in window pixels, which only holds one to one.
class MappedGraphics : public gcn::OpenGLGraphics {
public:
    MappedGraphics();

    void _beginDraw() override;
    bool pushClipArea(gcn::Rectangle area) override;
    void popClipArea() override;

private:
    void scissorToTopClipArea();
};

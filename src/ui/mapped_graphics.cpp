#include "ui/mapped_graphics.h"

#include "math/screen.h"
#include "platform/platform.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

MappedGraphics::MappedGraphics() : gcn::OpenGLGraphics(screenWidth, screenHeight) {}

void MappedGraphics::_beginDraw()
{
    // The viewport is not among the state the library saves; the picture is where every 2D pass
    // of the game draws, so leaving it set is what the next one wants too.
    platform::setViewport(0, 0, screenWidth, screenHeight);
    gcn::OpenGLGraphics::_beginDraw();
    const float width = std::max(1.0f, std::round(static_cast<float>(platform::screen().scale())));
    glLineWidth(width);
    glPointSize(width);
}

bool MappedGraphics::pushClipArea(gcn::Rectangle area)
{
    const bool result = gcn::OpenGLGraphics::pushClipArea(area);
    scissorToTopClipArea();
    return result;
}

void MappedGraphics::popClipArea()
{
    gcn::OpenGLGraphics::popClipArea();
    scissorToTopClipArea();
}

void MappedGraphics::scissorToTopClipArea()
{
    if (mClipStack.empty()) return;
    const gcn::ClipRectangle& area = mClipStack.top();
    platform::setScissor(area.x, screenHeight - area.y - area.height, area.width, area.height);
}

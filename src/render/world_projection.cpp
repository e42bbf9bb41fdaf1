/*
 * Maps the layout's world strip to framebuffer pixels, makes it the GL viewport and builds a 65
 * degree perspective from those pixels' aspect ratio, with clipping planes at 1 and 100000.
 */
#include "render/world_projection.h"

#include "platform/platform.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include <algorithm>

PixelRect worldViewport() { return platform::screen().toFramebuffer(0, 0, worldViewWidth, screenHeight); }

void applyWorldProjection()
{
    const PixelRect view = worldViewport();
    platform::setViewport(0, 0, worldViewWidth, screenHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // A minimised window still gets a valid aspect ratio.
    gluPerspective(65.0, static_cast<double>(std::max(view.width, 1)) / std::max(view.height, 1), 1.0, 100000.0);
    glMatrixMode(GL_MODELVIEW);
}

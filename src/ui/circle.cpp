/*
 * Draws a textured disc as a stack of horizontal quads, each joining the circle's two sides at one
 * angle to the two sides at the next.
 */
#include "ui/circle.h"

#include "math/pi.h"
#include "render/texture.h"

#include <GL/glew.h>

#include <cmath>

void Circle::setTexture(const char* path) { texture = loadTexture(path); }

void Circle::draw(int x, int y, int radiusX, int radiusY) const
{
    glColor3f(1, 1, 1);
    glPushMatrix();
    glTranslatef(static_cast<float>(x), static_cast<float>(y), 0);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBegin(GL_QUADS);
    // Each strip spans the disc's width between two heights; the angle steps by pi/20.
    for (int i = 0; i < StripCount; ++i) {
        const double a0 = i * pi / 20.0;
        const double a1 = (i + 1) * pi / 20.0;
        const float c0 = static_cast<float>(std::cos(a0));
        const float s0 = static_cast<float>(std::sin(a0));
        const float c1 = static_cast<float>(std::cos(a1));
        const float s1 = static_cast<float>(std::sin(a1));
        // The sine picks the texture row: 1 gives 0, 0 gives 0.5 and -1 gives 1. Every row spans
        // the columns 0.25 to 0.75 however narrow the strip is, so the picture is squeezed towards
        // the poles as on a globe.
        const float t0 = 1.0f - (s0 + 1.0f) / 2.0f;
        const float t1 = 1.0f - (s1 + 1.0f) / 2.0f;
        glTexCoord2f(0.75f, t0);
        glVertex2f(-c0 * radiusX, s0 * radiusY);
        glTexCoord2f(0.25f, t0);
        glVertex2f(c0 * radiusX, s0 * radiusY);
        glTexCoord2f(0.25f, t1);
        glVertex2f(c1 * radiusX, s1 * radiusY);
        glTexCoord2f(0.75f, t1);
        glVertex2f(-c1 * radiusX, s1 * radiusY);
    }
    glEnd();
    glPopMatrix();
}

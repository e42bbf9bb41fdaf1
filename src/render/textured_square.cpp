/*
 * Emits one quad, counter-clockwise seen from +z, with t = 0 along its top edge, under the
 * caller's state.
 */
#include "render/textured_square.h"

#include <GL/glew.h>

void drawTexturedSquare(float h)
{
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-h, h, 0.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(-h, -h, 0.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(h, -h, 0.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(h, h, 0.0f);
    glEnd();
}

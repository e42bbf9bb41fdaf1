/*
 * Keeps a painted view in a texture and lays it over the viewport on later frames. Each show reads
 * the matrices and viewport size from OpenGL, repaints through the framebuffer when they differ
 * from those last painted, then draws the texture as one quad. The repaint puts back the bindings,
 * viewport and clear colour by hand; the copy uses the attribute and matrix stacks.
 */
#include "render/view_picture.h"

#include <GL/glew.h>

ViewPicture::~ViewPicture()
{
    if (framebuffer) glDeleteFramebuffersEXT(1, &framebuffer);
    if (texture) glDeleteTextures(1, &texture);
}

void ViewPicture::makeObjects()
{
    glGenFramebuffersEXT(1, &framebuffer);
    glGenTextures(1, &texture);
}

void ViewPicture::show(const std::function<void()>& paint)
{
    View view;
    glGetFloatv(GL_MODELVIEW_MATRIX, view.modelview.data());
    glGetFloatv(GL_PROJECTION_MATRIX, view.projection.data());
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    view.width = viewport[2];
    view.height = viewport[3];
    // An empty viewport shows nothing, and leaving here keeps a zero-sized texture from being
    // attached to the framebuffer.
    if (view.width <= 0 || view.height <= 0) return;
    if (!framebuffer) makeObjects();
    // The floats must match exactly, and `paint` itself is not compared: a different picture under
    // an unchanged view would still show the old one. Moving an 800x600 viewport without resizing
    // it repaints nothing.
    if (!painted || !(view == paintedView)) paintInto(view, paint);
    copyOntoViewport();
}

void ViewPicture::paintInto(const View& view, const std::function<void()>& paint)
{
    GLint boundFramebuffer = 0, viewport[4];
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &boundFramebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLfloat clearColour[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);

    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer);
    // The stored size starts at 0x0 and a view's is positive, so the first paint always allocates
    // and attaches the texture.
    if (view.width != textureWidth || view.height != textureHeight) {
        textureWidth = view.width;
        textureHeight = view.height;
        GLint boundTexture = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // The default minifying filter needs mip-maps, which this texture lacks; without this it
        // would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, textureWidth, textureHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, texture, 0);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(boundTexture));
    }
    glViewport(0, 0, textureWidth, textureHeight);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    paint();

    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, static_cast<GLuint>(boundFramebuffer));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
    paintedView = view;
    painted = true;
}

// One quad over the viewport in normalised device coordinates: each pixel's centre falls on its
// texel's centre, so the nearest texel is the one painted there.
void ViewPicture::copyOntoViewport() const
{
    // Matrices are not attributes, so each gets its own push; GL_TRANSFORM_BIT brings back the
    // matrix mode the loops change.
    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_CURRENT_BIT | GL_POLYGON_BIT | GL_TRANSFORM_BIT);
    for (GLenum mode : {GL_PROJECTION, GL_TEXTURE, GL_MODELVIEW}) {
        glMatrixMode(mode);
        glPushMatrix();
        glLoadIdentity();
    }
    glDisable(GL_BLEND);
    // This also stops depth writes, so the quad cannot hide geometry drawn later.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_FOG);
    glEnable(GL_TEXTURE_2D);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(-1.0f, -1.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(1.0f, -1.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(1.0f, 1.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(-1.0f, 1.0f);
    glEnd();
    for (GLenum mode : {GL_PROJECTION, GL_TEXTURE, GL_MODELVIEW}) {
        glMatrixMode(mode);
        glPopMatrix();
    }
    glPopAttrib();
}

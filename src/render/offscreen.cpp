#include "render/offscreen.h"

#include "math/screen.h"
#include "platform/platform.h"
#include "render/shader.h"

#include <GL/glew.h>

#include <cstdio>

namespace {

constexpr int bufferCount = 3;

enum Buffer { SceneBuffer = 0, HorizontalBlurBuffer = 1, HistoryBuffer = 2 };

GLuint offscreenFramebuffer = 0;
GLuint offscreenTextures[bufferCount] = {};
GLuint offscreenDepthBuffers[bufferCount] = {};
GLsizei bufferWidth = 0;  // the framebuffer size the buffers were made for
GLsizei bufferHeight = 0;

// The buffers match the window's framebuffer pixel for pixel, so everything drawn into them lands
// where it would have landed in the window, whatever the mapping's offset. One to one they are
// sampled texel-exact; scaled, the blur's spread-out taps read between texels and are filtered.
void fitToFramebuffer()
{
    const ScreenMapping& screen = platform::screen();
    if (screen.framebufferWidth() == bufferWidth && screen.framebufferHeight() == bufferHeight) return;
    bufferWidth = screen.framebufferWidth();
    bufferHeight = screen.framebufferHeight();
    const GLint filter = screen.scale() == 1.0 ? GL_NEAREST : GL_LINEAR;
    for (int i = 0; i < bufferCount; ++i) {
        glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, offscreenDepthBuffers[i]);
        glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_DEPTH_COMPONENT, bufferWidth, bufferHeight);
        glBindTexture(GL_TEXTURE_2D, offscreenTextures[i]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, bufferWidth, bufferHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

// The picture's place in the buffers' textures.
struct TextureArea {
    float left, bottom, right, top;
};

TextureArea pictureArea()
{
    const PixelRect p = platform::screen().picture();
    const float w = static_cast<float>(bufferWidth), h = static_cast<float>(bufferHeight);
    return {p.x / w, p.y / h, (p.x + p.width) / w, (p.y + p.height) / h};
}

// The blur reads its taps `spacing` texels apart, so it spreads over as much of the picture at
// every size, and keeps them inside the picture instead of reading the bars.
void setBlurUniforms(const char* program)
{
    const GLuint object = programObject(program);
    if (!object) return;
    const TextureArea area = pictureArea();
    const float halfS = 0.5f / static_cast<float>(bufferWidth), halfT = 0.5f / static_cast<float>(bufferHeight);
    glUniform2f(glGetUniformLocation(object, "texel"), 2.0f * halfS, 2.0f * halfT);
    glUniform1f(glGetUniformLocation(object, "spacing"), static_cast<float>(platform::screen().scale()));
    glUniform4f(glGetUniformLocation(object, "area"), area.left + halfS, area.bottom + halfT, area.right - halfS,
                area.top - halfT);
}

// Puts a texture on the window as its new content. The copy must replace what the window holds:
// the scene's alpha channel is below 1 wherever blended effects were drawn, and blending with it
// would mix in the stale back buffer.
void copyToWindow(GLuint texture)
{
    // The bars were not drawn this frame: the scene went into the buffers.
    platform::clearBars();
    const GLboolean blending = glIsEnabled(GL_BLEND);
    glDisable(GL_BLEND);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    drawScreenQuad(texture);
    if (blending) glEnable(GL_BLEND);
}

}  // namespace

void initOffscreenBuffers()
{
    glGenFramebuffersEXT(1, &offscreenFramebuffer);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, offscreenFramebuffer);
    glGenRenderbuffersEXT(bufferCount, offscreenDepthBuffers);
    glGenTextures(bufferCount, offscreenTextures);
    bufferWidth = bufferHeight = 0;
    fitToFramebuffer();

    glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT,
                                 offscreenDepthBuffers[SceneBuffer]);
    glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D,
                              offscreenTextures[SceneBuffer], 0);
    checkFramebufferStatus();
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
}

void releaseOffscreenBuffers()
{
    if (offscreenFramebuffer == 0) return;  // never made: a game without a screen has no context
    glDeleteFramebuffersEXT(1, &offscreenFramebuffer);
    glDeleteRenderbuffersEXT(bufferCount, offscreenDepthBuffers);
    glDeleteTextures(bufferCount, offscreenTextures);
    offscreenFramebuffer = 0;
    for (int i = 0; i < bufferCount; ++i) offscreenTextures[i] = offscreenDepthBuffers[i] = 0;
    bufferWidth = bufferHeight = 0;
}

void bindOffscreenBuffer(int index)
{
    fitToFramebuffer();
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, offscreenFramebuffer);
    glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT,
                                 offscreenDepthBuffers[index]);
    glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, offscreenTextures[index], 0);
}

void unbindOffscreenBuffer() { glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0); }

unsigned int offscreenTexture(int index)
{
    return (index >= 0 && index < bufferCount) ? offscreenTextures[index] : 0;
}

void checkFramebufferStatus()
{
    const char* line = "FBO error";
    switch (glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT)) {
    case GL_FRAMEBUFFER_COMPLETE_EXT: line = "FBO ok"; break;
    case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT_EXT: line = "FBO Incomplete attachment"; break;
    case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT_EXT: line = "FBO Missing attachment"; break;
    case GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS_EXT: line = "FBO Incomplete dimensions"; break;
    case GL_FRAMEBUFFER_INCOMPLETE_FORMATS_EXT: line = "FBO Incomplete formats"; break;
    case GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER_EXT: line = "FBO Incomplete draw buffer"; break;
    case GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER_EXT: line = "FBO Incomplete read buffer"; break;
    case GL_FRAMEBUFFER_UNSUPPORTED_EXT: line = "FBO unsupported"; break;
    default: break;
    }
    std::fprintf(stderr, "%s\n", line);
    std::fflush(stderr);
}

void begin2D()
{
    glPushAttrib(GL_CURRENT_BIT | GL_POINT_BIT | GL_LINE_BIT | GL_POLYGON_BIT | GL_LIGHTING_BIT | GL_FOG_BIT |
                 GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_TRANSFORM_BIT | GL_ENABLE_BIT |
                 GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT | GL_SCISSOR_BIT);
    for (GLenum mode : {GL_MODELVIEW, GL_TEXTURE, GL_PROJECTION}) {
        glMatrixMode(mode);
        glPushMatrix();
        glLoadIdentity();
    }
    glOrtho(0.0, screenWidth, screenHeight, 0.0, -1.0, 1.0);
    platform::setViewport(0, 0, screenWidth, screenHeight);
    glMatrixMode(GL_MODELVIEW);

    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    // With the wire-frame switch on, the full-screen quads would shrink to their outlines.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

void end2D()
{
    for (GLenum mode : {GL_MODELVIEW, GL_TEXTURE, GL_PROJECTION}) {
        glMatrixMode(mode);
        glPopMatrix();
    }
    glPopAttrib();
}

void drawScreenQuad(unsigned int texture)
{
    const TextureArea area = pictureArea();
    const float right = screenWidth, bottom = screenHeight;
    glBindTexture(GL_TEXTURE_2D, texture);
    glBegin(GL_QUADS);
    glTexCoord2f(area.left, area.top);
    glVertex2f(0.0f, 0.0f);
    glTexCoord2f(area.right, area.top);
    glVertex2f(right, 0.0f);
    glTexCoord2f(area.right, area.bottom);
    glVertex2f(right, bottom);
    glTexCoord2f(area.left, area.bottom);
    glVertex2f(0.0f, bottom);
    glEnd();
}

void postProcess(bool motionBlur, bool bloom)
{
    begin2D();

    GLuint bloomSource = offscreenTextures[SceneBuffer];
    if (motionBlur) {
        // The history darkens by 5 %, then takes the new frame at 50 %:
        // history = 0.5 * new + 0.475 * previous history.
        bindOffscreenBuffer(HistoryBuffer);
        glColor4f(0.0f, 0.0f, 0.0f, 0.05f);
        drawScreenQuad(0);
        glColor4f(1.0f, 1.0f, 1.0f, 0.5f);
        drawScreenQuad(offscreenTextures[SceneBuffer]);
        unbindOffscreenBuffer();
        copyToWindow(offscreenTextures[HistoryBuffer]);
        if (!bloom) {
            end2D();
            return;
        }
        bloomSource = offscreenTextures[HistoryBuffer];
    } else {
        unbindOffscreenBuffer();
        copyToWindow(offscreenTextures[SceneBuffer]);
    }

    // Blur in two passes, then add half of the blurred image onto the sharp one in the window.
    bindOffscreenBuffer(HorizontalBlurBuffer);
    useProgram("hblur");
    setBlurUniforms("hblur");
    drawScreenQuad(bloomSource);
    bindOffscreenBuffer(SceneBuffer);
    useProgram("vblur");
    setBlurUniforms("vblur");
    drawScreenQuad(offscreenTextures[HorizontalBlurBuffer]);
    unbindOffscreenBuffer();
    useProgram(nullptr);

    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glColor4f(1.0f, 1.0f, 1.0f, 0.5f);
    drawScreenQuad(offscreenTextures[SceneBuffer]);

    end2D();
}

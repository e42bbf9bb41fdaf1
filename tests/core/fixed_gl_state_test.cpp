/*
 * Opens a window, applies the fixed OpenGL state and reads it back, so a changed setting fails
 * here rather than showing up as a wrong picture. The state lives in the window's context, so the
 * window must be open before setFixedOpenGlState runs and stay open while the values are read. A
 * separate test looks at the framebuffer the window was granted.
 */
#include "core/program.h"
#include "support/gl_window.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <array>

namespace {
std::array<float, 4> lightValue(GLenum light, GLenum name)
{
    std::array<float, 4> v{};
    glGetLightfv(light, name, v.data());
    return v;
}
}  // namespace

TEST(FixedGlState, IsWhatEveryDrawingStepReliesOn)
{
    GlWindow window;
    ASSERT_TRUE(window.isOpen());
    setFixedOpenGlState();

    for (GLenum cap : {GL_DEPTH_TEST, GL_NORMALIZE, GL_BLEND, GL_TEXTURE_2D, GL_LIGHTING, GL_LIGHT0}) {
        EXPECT_TRUE(glIsEnabled(cap)) << std::hex << cap;
    }
    GLint value = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &value);
    EXPECT_EQ(value, GL_LEQUAL);
    glGetIntegerv(GL_SHADE_MODEL, &value);
    EXPECT_EQ(value, GL_SMOOTH);
    glGetIntegerv(GL_BLEND_SRC, &value);
    EXPECT_EQ(value, GL_SRC_ALPHA);
    glGetIntegerv(GL_BLEND_DST, &value);
    EXPECT_EQ(value, GL_ONE_MINUS_SRC_ALPHA);

    std::array<float, 4> modelAmbient{};
    glGetFloatv(GL_LIGHT_MODEL_AMBIENT, modelAmbient.data());
    EXPECT_EQ(modelAmbient, (std::array<float, 4>{1, 1, 1, 1}));
    // Exact comparison works for these values, since 0.5 and 1 have exact float forms.
    EXPECT_EQ(lightValue(GL_LIGHT0, GL_AMBIENT), (std::array<float, 4>{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(lightValue(GL_LIGHT0, GL_DIFFUSE), (std::array<float, 4>{1, 1, 1, 0.5f}));
    // Light 0 keeps OpenGL's default specular colour.
    EXPECT_EQ(lightValue(GL_LIGHT0, GL_SPECULAR), (std::array<float, 4>{1, 1, 1, 1}));
    // A point light (w = 1) at the eye's origin; the identity modelview leaves it as given.
    EXPECT_EQ(lightValue(GL_LIGHT0, GL_POSITION), (std::array<float, 4>{0, 0, 0, 1}));
    // OpenGL keeps an error until it is asked for, so one check here covers the calls above.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(FixedGlState, WindowGetsMultisamplingAndADepthBuffer)
{
    GlWindow window;
    ASSERT_TRUE(window.isOpen());
    GLint samples = 0, depthBits = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    EXPECT_GE(samples, 4);  // 8 asked; llvmpipe grants 4
    EXPECT_GE(depthBits, 16);
}

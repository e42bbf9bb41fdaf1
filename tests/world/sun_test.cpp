/*
 * Checks the sun's motion, its health-dependent corona and the OpenGL state its drawing leaves
 * behind. The fixture opens a window and then builds a sun with its textures replaced, so each
 * test starts from time zero at full health. Motion and pulse are stepped through update and read
 * from the sun's fields and getters, while the corona's shape is judged from pixels read back
 * after drawing. The two drawing tests first call setFixedOpenGlState, because they compare the
 * state afterwards with fixed values.
 */
#include "core/program.h"
#include "support/gl_window.h"
#include "support/pixels.h"
#include "world/sun.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace {

constexpr int Size = 128;

class SunTest : public testing::Test {
protected:
    SunTest() : window(Size, Size) {}
    void SetUp() override
    {
        ASSERT_TRUE(window.isOpen());
        // Untextured, so its shapes show whole in the pixels.
        sun = std::make_unique<Sun>();
        for (Sphere* layer : {&sun->core, &sun->innerShell, &sun->outerShell}) layer->texture = TextureFile();
        sun->coronaTexture = TextureFile();
    }

    GlWindow window;
    // Built in SetUp, once the window is known to be open. Declared after the window, so it is
    // destroyed before it.
    std::unique_ptr<Sun> sun;
};

}  // namespace

TEST_F(SunTest, CoreAndOuterShellTurnAndWrapOncePerStep)
{
    for (int i = 0; i < 10; ++i)
        sun->update(0.02f);
    EXPECT_NEAR(sun->coreAngle, 10.0f, 1e-4f);
    EXPECT_NEAR(sun->outerShellAngle, 10.2f, 1e-4f);
    // Steps 10 to 364 make 365 in all: the core turns 1 degree a step, so 365 - 360 = 5, and the
    // outer shell 1.02, so 372.3 - 360 = 12.3.
    for (int i = 10; i < 365; ++i)
        sun->update(0.02f);
    EXPECT_NEAR(sun->time, 7.3f, 1e-3f);
    EXPECT_NEAR(sun->coreAngle, 5.0f, 1e-2f);
    EXPECT_NEAR(sun->outerShellAngle, 372.3f - 360.0f, 1e-2f);
    EXPECT_EQ(sun->innerShellAngle, 0.0f);

    // One 20 s step turns the core 1000 degrees and the outer shell 1020; less a single 360 that
    // leaves 640 and 660, still above a full turn.
    Sun big;
    big.update(20.0f);
    EXPECT_EQ(big.coreAngle, 640.0f) << "only one turn is taken off per step";
    EXPECT_EQ(big.outerShellAngle, 660.0f);
}

TEST_F(SunTest, CoronaShowsTheHealthLeft)
{
    float colour[4];
    sun->coronaColour(colour);
    EXPECT_EQ((std::array<float, 4>{colour[0], colour[1], colour[2], colour[3]}), (std::array<float, 4>{1, 0.75f, 0, 1}));
    EXPECT_NEAR(sun->coronaHalfSize(), 3.05f, 1e-6f);

    sun->setHealthRatio(0.0f);
    sun->coronaColour(colour);
    EXPECT_EQ((std::array<float, 4>{colour[0], colour[1], colour[2], colour[3]}), (std::array<float, 4>{1, 0, 0, 1}));
    // With no health left the corona pulses between 3.0 and 4.1.
    float smallest = 10, largest = 0;
    // Ten seconds in 0.02 s steps, long enough for the pulse to come within 0.01 of both ends of
    // its range.
    for (int i = 0; i < 500; ++i) {
        sun->update(0.02f);
        smallest = std::min(smallest, sun->coronaHalfSize());
        largest = std::max(largest, sun->coronaHalfSize());
    }
    EXPECT_GE(smallest, 3.0f);
    EXPECT_LT(smallest, 3.01f);
    EXPECT_LE(largest, 4.1f + 1e-5f);
    EXPECT_GT(largest, 4.09f);
}

// Whatever the rotation of the view, the corona is a square facing the viewer at the sun's place.
TEST_F(SunTest, CoronaFacesTheViewerAndRestoresTheState)
{
    setFixedOpenGlState();
    glViewport(0, 0, Size, Size);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-8, 8, -8, 8, -10, 10);  // 8 pixels per unit
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(1, 0, 0);
    glRotatef(45, 0, 0, 1);
    glRotatef(70, 1, 0, 0);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    GLint depthBefore = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);
    sun->drawCorona();

    const std::vector<unsigned char> pixels = readPixels(Size, Size, GL_RGBA);
    auto red = [&](float x, float y) {
        const int px = static_cast<int>(64 + 8 * x), py = static_cast<int>(64 + 8 * y);
        return pixels[(py * Size + px) * 4];
    };
    // Half-size 3.05 around (1, 0): the corners of an upright square are covered, beyond it nothing.
    EXPECT_GT(red(1 + 2.8f, 2.8f), 100);
    EXPECT_GT(red(1 - 2.8f, -2.8f), 100);
    EXPECT_EQ(red(1 + 3.4f, 0), 0);
    EXPECT_EQ(red(1 - 3.4f, 0), 0);

    GLint depthAfter = 0, blendSrc = 0, blendDst = 0;
    GLboolean depthMask = GL_FALSE;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
    glGetIntegerv(GL_BLEND_SRC, &blendSrc);
    glGetIntegerv(GL_BLEND_DST, &blendDst);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    EXPECT_EQ(depthAfter, depthBefore);
    EXPECT_EQ(blendSrc, GL_SRC_ALPHA);
    EXPECT_EQ(blendDst, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(depthMask, GL_TRUE);
    float modelview[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    // Element 1 is the second row of the first column, here sin 45 = 0.71; it would be 0 if the
    // rotation had been lost.
    EXPECT_NE(modelview[1], 0.0f) << "the view's rotation is back";
}

TEST_F(SunTest, DrawingTheShellsRestoresCullingAndBlending)
{
    setFixedOpenGlState();
    sun->draw(0.02f);
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    GLint cullFace = 0, blendDst = 0, depth = 0;
    glGetIntegerv(GL_CULL_FACE_MODE, &cullFace);
    glGetIntegerv(GL_BLEND_DST, &blendDst);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_EQ(cullFace, GL_BACK);
    EXPECT_EQ(blendDst, GL_ONE_MINUS_SRC_ALPHA);
    // A depth of 1 means that every matrix pushed while drawing was popped.
    EXPECT_EQ(depth, 1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

#include "render/draw_mode.h"
#include "render/tga_fixture.h"
#include "support/gl_window.h"
#include "support/paths.h"
#include "support/pixels.h"
#include "world/skybox.h"
#include "world/sphere.h"

#include <GL/glew.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int Size = 128;

class ShapesTest : public testing::Test {
protected:
    ShapesTest() : window(Size, Size) {}
    void SetUp() override { ASSERT_TRUE(window.isOpen()); }

    GlWindow window;
};

std::array<unsigned char, 3> pixelAt(const std::vector<unsigned char>& pixels, int x, int y)
{
    const unsigned char* p = &pixels[(y * Size + x) * 4];
    return {p[0], p[1], p[2]};
}

// Eight units across the window, centred on the origin, 16 pixels per unit; no lighting, no
// texture, white: what is drawn shows as white.
void flatOrthoView()
{
    glViewport(0, 0, Size, Size);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-4, 4, -4, 4, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glColor3f(1, 1, 1);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

std::vector<unsigned char> drawSphere(const Sphere& sphere, bool displayLists)
{
    DrawMode::instance().displayLists = displayLists;
    flatOrthoView();
    sphere.draw(0.02f);
    DrawMode::instance().displayLists = false;
    return readPixels(Size, Size, GL_RGBA);
}

bool lit(const std::array<unsigned char, 3>& rgb) { return rgb[0] > 128 && rgb[1] > 128 && rgb[2] > 128; }

}  // namespace

TEST_F(ShapesTest, SphereDrawsTheSameWithAndWithoutItsDisplayList)
{
    Sphere sphere;
    sphere.setRadius(2.0f);
    const std::vector<unsigned char> listed = drawSphere(sphere, true);
    const std::vector<unsigned char> direct = drawSphere(sphere, false);
    EXPECT_EQ(listed, direct);
    // Radius 2 reaches 32 pixels from the centre (64): x = 1.84 is inside, x = 2.1 outside.
    EXPECT_TRUE(lit(pixelAt(listed, 93, 64)));
    EXPECT_FALSE(lit(pixelAt(listed, 98, 64)));
    EXPECT_TRUE(lit(pixelAt(listed, 64, 34)));
    EXPECT_FALSE(lit(pixelAt(listed, 64, 30)));

    sphere.setRadius(1.0f);
    EXPECT_FALSE(lit(pixelAt(drawSphere(sphere, true), 93, 64))) << "the list is rebuilt with the new radius";
}

TEST_F(ShapesTest, SphereLeavesTextureZeroBoundAndTexturingAsItWas)
{
    const std::string skin = buildPath("shapes_test_sphere.tga");
    tga::writeFile(skin, tga::uncompressed(1, 1, 3, {200, 100, 50}));
    Sphere sphere;
    sphere.setTexture(skin.c_str());
    EXPECT_FALSE(sphere.texture.loaded()) << "read when first drawn";
    for (bool displayLists : {true, false}) {
        drawSphere(sphere, displayLists);
        GLint bound = -1;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(bound, 0);
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    }
    EXPECT_NE(sphere.texture.glName(), 0u);
    std::remove(skin.c_str());
}

TEST_F(ShapesTest, SkyboxHidesNothingDrawnAfterIt)
{
    const Skybox skybox;

    glViewport(0, 0, Size, Size);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(60, 1, 1, 5000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_DEPTH_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    testing::internal::CaptureStderr();  // the star textures, read by the first draw, may not be generated
    skybox.draw(0.02f);
    testing::internal::GetCapturedStderr();
    EXPECT_NE(pixelAt(readPixels(Size, Size, GL_RGBA), 64, 64), (std::array<unsigned char, 3>{0, 0, 0})) << "the box fills the view";
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));

    // A red square 1500 units away, far beyond the box's walls.
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glColor3f(1, 0, 0);
    glBegin(GL_QUADS);
    glVertex3f(-100, -100, -1500);
    glVertex3f(100, -100, -1500);
    glVertex3f(100, 100, -1500);
    glVertex3f(-100, 100, -1500);
    glEnd();
    EXPECT_EQ(pixelAt(readPixels(Size, Size, GL_RGBA), 64, 64), (std::array<unsigned char, 3>{255, 0, 0}));
}

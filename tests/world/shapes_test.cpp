#include "core/object_census.h"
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

int liveLists() { return ObjectCensus::take().lists; }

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

TEST_F(ShapesTest, SphereMakesItsListsWhenDrawnAndTakesThemAlong)
{
    const int before = liveLists();
    {
        Sphere sphere;
        sphere.setRadius(0.2f);
        drawSphere(sphere, false);
        EXPECT_EQ(liveLists(), before) << "nothing is compiled until drawn with lists on";
        drawSphere(sphere, true);  // 3 pixels in radius: the coarsest cut
        sphere.setRadius(3.5f);
        drawSphere(sphere, true);  // most of the view: the full cut, the coarse one's radius gone
        EXPECT_EQ(liveLists(), before + 1) << "a new radius drops the lists of the old";
        drawSphere(sphere, true);
        EXPECT_EQ(liveLists(), before + 1) << "drawn again, the same list";
        sphere.setRadius(0.2f);
        drawSphere(sphere, true);
        Sphere::fitToScreen = false;
        drawSphere(sphere, true);
        Sphere::fitToScreen = true;
        EXPECT_EQ(liveLists(), before + 2) << "one list per cut drawn";
    }
    EXPECT_EQ(liveLists(), before) << "every cut's list goes with the sphere";
}

TEST_F(ShapesTest, SphereIsCutForItsSizeOnScreenAndItsOutlineStaysRound)
{
    // Small on screen, coarse; large, the full 50 x 20; and never coarser for a larger sphere.
    EXPECT_EQ(Sphere::Details[Sphere::detailFor(2.0f)].slices, 12);
    EXPECT_EQ(Sphere::Details[Sphere::detailFor(500.0f)].slices, 50);
    EXPECT_EQ(Sphere::Details[Sphere::detailFor(1e9f)].stacks, 20);
    for (float r = 1.0f; r < 300.0f; r += 1.0f) ASSERT_LE(Sphere::detailFor(r + 1.0f), Sphere::detailFor(r)) << r;

    // Drawn flat and white, each size covers the true disc: every pixel whose centre lies a pixel
    // inside the circle is lit, every one a pixel outside is dark.
    for (float radiusPixels : {3.0f, 8.0f, 20.0f, 40.0f, 60.0f}) {
        SCOPED_TRACE(radiusPixels);
        Sphere sphere;
        sphere.setRadius(radiusPixels / 16.0f);  // the flat view has 16 pixels per unit
        for (bool displayLists : {true, false}) {
            const std::vector<unsigned char> pixels = drawSphere(sphere, displayLists);
            EXPECT_NEAR(sphere.pixelRadiusOnScreen(), radiusPixels, 1e-3f);
            int wrong = 0;
            for (int y = 0; y < Size; ++y) {
                for (int x = 0; x < Size; ++x) {
                    const float d = std::hypot(x + 0.5f - Size / 2, y + 0.5f - Size / 2);
                    if (d < radiusPixels - 1.0f) wrong += !lit(pixelAt(pixels, x, y));
                    if (d > radiusPixels + 1.0f) wrong += pixelAt(pixels, x, y)[0] != 0;
                }
            }
            EXPECT_EQ(wrong, 0) << (displayLists ? "from its lists" : "through the quadric");
        }
    }
}

TEST_F(ShapesTest, SphereSkipsBackFacesOnlyWhereNothingShowsThem)
{
    // In wire frame the far side's lines show through the front's, so they must still be drawn.
    Sphere sphere;
    sphere.setRadius(2.0f);
    // Tilted, so that the far side's lines do not fall on the near side's.
    auto litPixels = [&sphere] {
        flatOrthoView();
        glRotatef(60.0f, 1.0f, 0.3f, 0.0f);
        sphere.draw(0.02f);
        const std::vector<unsigned char> pixels = readPixels(Size, Size, GL_RGBA);
        int n = 0;
        for (std::size_t i = 0; i < pixels.size(); i += 4) n += pixels[i] > 0;
        return n;
    };
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    const int wireFrame = litPixels();
    glEnable(GL_CULL_FACE);
    const int frontOnly = litPixels();
    glDisable(GL_CULL_FACE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    EXPECT_GT(wireFrame, frontOnly + frontOnly / 4) << "both sides' lines are drawn in wire frame";

    // Culling set up by the caller (the sun's shells cull their front faces) is left to it, and
    // a filled sphere leaves culling off as it found it.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    const int insideOnly = litPixels();
    EXPECT_GT(insideOnly, 0);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    glCullFace(GL_BACK);
    glDisable(GL_CULL_FACE);
    drawSphere(sphere, true);
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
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

namespace {

int differingPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    int count = 0;
    for (std::size_t i = 0; i < a.size(); i += 4) count += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
    return count;
}

int framebuffersAlive() { return ObjectCensus::take().framebuffers; }

}  // namespace

TEST_F(ShapesTest, SkyboxKeptPictureFollowsTheViewAndGoesWithTheSkybox)
{
    // Every face its own colour, so that a picture kept from another view shows.
    const unsigned char colours[Skybox::FaceCount][3] = {
        {200, 30, 30}, {30, 200, 30}, {30, 30, 200}, {200, 200, 30}, {30, 200, 200}, {200, 30, 200}};
    std::vector<std::string> files;
    const int before = framebuffersAlive();
    {
        Skybox skybox;
        for (int face = 0; face < Skybox::FaceCount; ++face) {
            files.push_back(buildPath("shapes_test_sky" + std::to_string(face) + ".tga"));
            const unsigned char* c = colours[face];
            tga::writeFile(files.back(), tga::uncompressed(2, 2, 3, {c[0], c[1], c[2], c[0], c[1], c[2], 90, 90, 90, c[0], c[1], c[2]}));
            skybox.textures[face] = TextureFile(files.back());
        }
        EXPECT_EQ(framebuffersAlive(), before) << "nothing made before the first draw";

        struct View {
            float yaw, pitch;
            int width;
        };
        // Back to the first view at the end, and a narrower viewport in between.
        const View views[] = {{0, 0, Size}, {90, 0, Size}, {90, 0, Size / 2}, {30, 60, Size}, {0, 0, Size}};
        auto drawn = [&](const View& v, bool kept) {
            ViewPicture::enabled = kept;
            glViewport(0, 0, v.width, Size);
            glMatrixMode(GL_PROJECTION);
            glLoadIdentity();
            gluPerspective(65, static_cast<double>(v.width) / Size, 1, 100000);
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            glRotatef(v.pitch, 1, 0, 0);
            glRotatef(v.yaw, 0, 1, 0);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            skybox.draw(0.02f);
            ViewPicture::enabled = true;
            return readPixels(Size, Size, GL_RGBA);
        };
        for (const View& v : views) {
            const std::vector<unsigned char> kept = drawn(v, true);
            EXPECT_EQ(kept, drawn(v, true)) << "yaw " << v.yaw << ": the kept picture shown again";
            // Only pixels on an edge between two faces may fall to the other face: the texture is
            // drawn with the rows the other way up from the window, and a tie on an edge goes the
            // other way. A picture kept from another view would differ nearly everywhere.
            EXPECT_LT(differingPixels(kept, drawn(v, false)), 2 * Size) << "yaw " << v.yaw << ", width " << v.width;
            EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST) && glIsEnabled(GL_LIGHTING) && glIsEnabled(GL_TEXTURE_2D));
        }
        EXPECT_EQ(framebuffersAlive(), before + 1);
    }
    EXPECT_EQ(framebuffersAlive(), before) << "deleted with the skybox";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    for (const std::string& file : files) std::remove(file.c_str());
}

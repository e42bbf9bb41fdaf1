// The "phong" program must light the world as fixed-function drawing would, only per pixel.
#include "render/camera.h"
#include "render/offscreen.h"
#include "render/shader.h"
#include "render/texture.h"
#include "support/gl_test.h"
#include "support/paths.h"
#include "support/pixels.h"
#include "tga_fixture.h"

#include <GL/glew.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

namespace {

// One set of values for glMaterial, with colours as RGBA. The name goes into failure messages, and
// diffuse[3] is the alpha the lit pixels should end up with.
struct Material {
    const char* name;
    float ambient[4];
    float diffuse[4];
    float specular[4];
    float shininess;
};

// A sphere beside the sun, lit by light 0 at the sun, drawn into off-screen buffer 0 without
// blending so the alpha the lighting produced is kept. Returns the 824 x 768 RGBA view.
std::vector<std::uint8_t> drawSphere(const Material& m, const char* program, unsigned int texture)
{
    bindOffscreenBuffer(0);
    glViewport(0, 0, 824, 768);
    glDisable(GL_BLEND);
    // Alpha 0 marks the background, and callers tell covered pixels by it. This works as long as a
    // material's diffuse alpha is not 0.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(65, 824.0 / 768.0, 1, 100000);
    glMatrixMode(GL_MODELVIEW);
    Camera camera;
    camera.distance = 20;
    camera.apply();

    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, m.ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, m.diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, m.specular);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, m.shininess);
    glBindTexture(GL_TEXTURE_2D, texture);
    useProgram(program);
    glPushMatrix();
    // The centre is sqrt(16 + 4 + 16) = 6 units from the origin and the radius is 3, so the origin
    // lies outside the sphere and faces part of its surface.
    glTranslatef(4, 2, -4);
    GLUquadric* quadric = gluNewQuadric();
    // GLU generates no texture coordinates by default, and without them the whole sphere would
    // sample a single point of the texture.
    gluQuadricTexture(quadric, GL_TRUE);
    gluSphere(quadric, 3, 128, 128);
    gluDeleteQuadric(quadric);
    glPopMatrix();
    useProgram(nullptr);

    // Must come before the unbind, because pixels are read from the framebuffer that is bound at
    // that moment.
    std::vector<std::uint8_t> image = readPixels(824, 768, GL_RGBA);
    unbindOffscreenBuffer();
    glEnable(GL_BLEND);
    return image;
}

using Phong = GameGlTest;

}  // namespace

TEST_F(Phong, LightsTexturedGeometryAsFixedFunctionLightingDoes)
{
    // 4 x 4 texture in four shades, opaque.
    tga::Bytes pixels;
    // The first two bytes vary with different periods: texel 0 is (150, 180, 255), 1 is (255, 255,
    // 255), 2 is (150, 255, 255) and 3 is (255, 180, 255).
    for (int i = 0; i < 16; ++i) {
        const std::uint8_t v = std::uint8_t(i % 2 ? 255 : 150);
        pixels.insert(pixels.end(), {v, std::uint8_t(i % 3 ? 255 : 180), 255});
    }
    const std::string path = buildPath("phong_test_texture.tga");
    tga::writeFile(path, tga::uncompressed(4, 4, 3, pixels));
    const unsigned int texture = loadTexture(path.c_str());
    ASSERT_NE(texture, 0u);
    std::remove(path.c_str());

    const Material materials[] = {
        {"dull, half transparent", {0.2f, 0.2f, 0.2f, 1}, {0.8f, 0.7f, 0.6f, 0.6f}, {0, 0, 0, 1}, 0},
        {"shiny", {0.1f, 0.1f, 0.1f, 1}, {0.6f, 0.6f, 0.6f, 1}, {0.8f, 0.8f, 0.8f, 1}, 20},
        {"frozen (blue ambient)", {0.1f, 0.1f, 0.6f, 1}, {0.5f, 0.5f, 0.5f, 1}, {0.3f, 0.3f, 0.3f, 1}, 5},
    };
    for (const Material& m : materials) {
        const auto fixed = drawSphere(m, nullptr, texture);
        const auto phong = drawSphere(m, "phong", texture);

        long covered = 0, differenceSum = 0, farOff = 0;
        int alphaOff = 0;
        for (std::size_t i = 0; i < fixed.size(); i += 4) {
            // Skips what is background in both images. A pixel covered in just one of them is
            // still compared, so a different outline counts as a difference.
            if (fixed[i + 3] == 0 && phong[i + 3] == 0) continue;
            ++covered;
            int pixelDifference = 0;
            for (int c = 0; c < 3; ++c) {
                const int d = std::abs(int(fixed[i + c]) - int(phong[i + c]));
                // The sum feeds the mean over all channels, the maximum decides on outliers:
                // differences of 2, 14 and 0 add 16 to the sum and make this one pixel far off.
                differenceSum += d;
                pixelDifference = std::max(pixelDifference, d);
            }
            if (pixelDifference > 12) ++farOff;
            // For the half transparent material this expects int(0.6 * 255 + 0.5) = 153.
            alphaOff = std::max(alphaOff, std::abs(int(phong[i + 3]) - int(m.diffuse[3] * 255 + 0.5f)));
        }
        // Without enough covered pixels the averages below would divide by almost nothing and say
        // little.
        ASSERT_GT(covered, 10000) << m.name;
        // Per-pixel and per-vertex lighting agree on a finely tessellated sphere; only a few pixels
        // near the highlight may differ visibly.
        EXPECT_LT(double(differenceSum) / (covered * 3), 1.5) << m.name;
        EXPECT_LT(double(farOff) / covered, 0.01) << m.name;
        EXPECT_LE(alphaOff, 1) << m.name << ": alpha is the material's diffuse alpha alone";
    }
}

TEST_F(Phong, ASkinThatFailedToLoadLeavesTheGeometryLitAndUntextured)
{
    const std::string missing = buildPath("phong_test_no_such_skin.tga");
    // The first request answers 0, later ones the cached empty texture: lit geometry draws with
    // either, as its skin.
    CaptureStderr();
    const unsigned int first = loadTexture(missing.c_str());
    const unsigned int cached = loadTexture(missing.c_str());
    GetCapturedStderr();

    const Material grey = {"grey", {0.2f, 0.2f, 0.2f, 1}, {0.8f, 0.8f, 0.8f, 1}, {0, 0, 0, 1}, 0};
    for (const unsigned int texture : {first, cached}) {
        SCOPED_TRACE(texture);
        glDisable(GL_TEXTURE_2D);
        // The reference is plain lighting with texturing off. It is switched on again for the
        // shader, whose white texel multiplies the light by 1 and should give the same picture.
        const auto untextured = drawSphere(grey, nullptr, 0);
        glEnable(GL_TEXTURE_2D);
        const auto phong = drawSphere(grey, "phong", textureOrWhite(texture));
        long covered = 0, bright = 0, differenceSum = 0;
        for (std::size_t i = 0; i < untextured.size(); i += 4) {
            // Coverage comes from the reference alone, so a sphere missing from the shader's image
            // shows up as a large difference instead of being skipped.
            if (untextured[i + 3] == 0) continue;
            ++covered;
            // Counts pixels whose red exceeds 40. The difference alone would also be small if both
            // images were black.
            bright += phong[i] > 40;
            for (int c = 0; c < 3; ++c) differenceSum += std::abs(int(untextured[i + c]) - int(phong[i + c]));
        }
        ASSERT_GT(covered, 10000);
        EXPECT_GT(double(bright) / covered, 0.5) << "the sphere must not come out black";
        EXPECT_LT(double(differenceSum) / (covered * 3), 2.0);
    }
}

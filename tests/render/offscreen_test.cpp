/*
 * Runs the off-screen buffers and the post-processing on textures filled by hand, then reads back
 * window pixels and texture contents. Texture 0 holds the new scene and texture 2 the motion blur
 * history. A typical test fills these, clears the window to a known colour, calls postProcess()
 * and compares pixels with values worked out from the blend factors. The effect flags are globals
 * that tests switch on, so the fixtures put them back afterwards. The last part repeats the
 * effects at other framebuffer sizes, where positions must be converted from layout to framebuffer
 * pixels.
 */
#include "core/game_state.h"
#include "core/program.h"
#include "platform/platform.h"
#include "render/offscreen.h"
#include "render/shader.h"
#include "support/gl_test.h"
#include "support/pixels.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

namespace {

using Pixel = std::array<int, 4>;

// The off-screen textures match the window's framebuffer.
int textureWidth() { return platform::screen().framebufferWidth(); }
int textureHeight() { return platform::screen().framebufferHeight(); }

// Fills a whole off-screen texture with one RGBA colour.
void fillTexture(unsigned int texture, Pixel colour)
{
    std::vector<std::uint8_t> data(std::size_t(textureWidth()) * textureHeight() * 4);
    // The bytes run R, G, B, A, so i % 4 picks the channel: byte 6 is the blue of the second
    // texel.
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = std::uint8_t(colour[i % 4]);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Replaces the contents but keeps the texture's storage, so its size, format and attachment to
    // a framebuffer stay as set-up made them.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, textureWidth(), textureHeight(), GL_RGBA, GL_UNSIGNED_BYTE, data.data());
}

// Coordinates count from the bottom left, like those of the window pixels, so a texel and the
// pixel it should land on share the same x and y when the sizes match.
void setTexel(unsigned int texture, int x, int y, Pixel colour)
{
    const std::uint8_t data[4] = {std::uint8_t(colour[0]), std::uint8_t(colour[1]), std::uint8_t(colour[2]),
                                  std::uint8_t(colour[3])};
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, data);
}

// Sized for the off-screen textures: glGetTexImage writes the whole image whatever the vector
// holds, so a larger texture passed here would overrun it.
std::vector<std::uint8_t> textureImage(unsigned int texture)
{
    std::vector<std::uint8_t> data(std::size_t(textureWidth()) * textureHeight() * 4);
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, data.data());
    return data;
}

Pixel texel(const std::vector<std::uint8_t>& image, int x, int y)
{
    // Rows are tightly packed from the bottom up. At a width of 1024, texel (5, 5) is number 5 *
    // 1024 + 5 = 5125 and starts at byte 20500.
    const std::uint8_t* p = &image[(std::size_t(y) * textureWidth() + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Clears whichever framebuffer is bound, so the window's own must be bound when this is called.
void clearWindow(float r, float g, float b)
{
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Alpha is not compared, which is why callers can put 0 as the fourth expected value.
void expectRgbNear(Pixel got, Pixel expected, int tolerance, const std::string& what)
{
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[c], expected[c], tolerance) << what << " channel " << c;
}

// The game's window, fixed state and shaders, with both effects off.
class Offscreen : public GameGlTest {
protected:
    void SetUp() override
    {
        GameGlTest::SetUp();
        glViewport(0, 0, 1024, 768);
        resetGameState();
    }
    // The flags outlive the fixture object, so without this a test that enables an effect would
    // pass it on to the next one.
    void TearDown() override { resetGameState(); }
};

}  // namespace

TEST_F(Offscreen, SetUpMakesThreeCompleteBufferPairsAndReturnsToTheWindow)
{
    // The exact match also shows that building the shaders wrote nothing to stderr, since both
    // set-up steps are captured together.
    EXPECT_EQ(initMessages, "FBO ok\n");
    GLint framebuffer = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &framebuffer);
    EXPECT_EQ(framebuffer, 0);

    for (int i = 0; i < 3; ++i) {
        const unsigned int texture = offscreenTexture(i);
        ASSERT_NE(texture, 0u);
        glBindTexture(GL_TEXTURE_2D, texture);
        GLint value = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &value);
        EXPECT_EQ(value, 1024);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &value);
        EXPECT_EQ(value, 768);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &value);
        EXPECT_EQ(value, GL_RGBA8);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &value);
        // OpenGL's default minifying filter expects mipmaps, and a texture with just level 0 would
        // be incomplete under it.
        EXPECT_EQ(value, GL_NEAREST);

        // Clearing the bound pair lands in its texture, and only there.
        bindOffscreenBuffer(i);
        CaptureStderr();
        checkFramebufferStatus();
        EXPECT_EQ(GetCapturedStderr(), "FBO ok\n") << i;
        // Black for buffer 0, green for 1 and blue for 2, so the value read back below differs
        // from one buffer to the next.
        glClearColor(0.0f, i == 1 ? 1.0f : 0.0f, i == 2 ? 1.0f : 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        unbindOffscreenBuffer();
        EXPECT_EQ(texel(textureImage(texture), 5, 5), (Pixel{0, i == 1 ? 255 : 0, i == 2 ? 255 : 0, 255})) << i;
    }
    // Indices just past either end answer 0, OpenGL's name for no texture.
    EXPECT_EQ(offscreenTexture(3), 0u);
    EXPECT_EQ(offscreenTexture(-1), 0u);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(Offscreen, StatusLinesNameWhatIsWrong)
{
    GLuint framebuffer = 0;
    GLuint emptyTexture = 0;
    glGenFramebuffersEXT(1, &framebuffer);
    glGenTextures(1, &emptyTexture);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer);

    CaptureStderr();
    checkFramebufferStatus();  // nothing attached
    EXPECT_EQ(GetCapturedStderr(), "FBO Missing attachment\n");

    glBindTexture(GL_TEXTURE_2D, emptyTexture);  // a texture without an image
    // The texture has a name but no glTexImage2D call gave it storage, so there is now an
    // attachment, but one that cannot be drawn to.
    glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, emptyTexture, 0);
    CaptureStderr();
    checkFramebufferStatus();
    EXPECT_EQ(GetCapturedStderr(), "FBO Incomplete attachment\n");

    unbindOffscreenBuffer();
    glDeleteFramebuffersEXT(1, &framebuffer);
    glDeleteTextures(1, &emptyTexture);
}

TEST_F(Offscreen, TheScreenQuadMapsTheBufferOneToOneOntoTheWindow)
{
    const unsigned int scene = offscreenTexture(0);
    fillTexture(scene, {0, 0, 0, 255});
    // The four corners and one inner point have different colours, so a flipped, shifted or scaled
    // quad would put at least one of them in the wrong place.
    const struct {
        int x, y;
        Pixel colour;
    } marks[] = {{0, 0, {255, 0, 0, 255}}, {1023, 0, {0, 255, 0, 255}}, {0, 767, {0, 0, 255, 255}},
                 {1023, 767, {255, 255, 0, 255}}, {500, 300, {255, 0, 255, 255}}};
    for (const auto& m : marks) setTexel(scene, m.x, m.y, m.colour);

    clearWindow(0, 0, 0);
    GLint depthFunction = 0;
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    // State that would spoil a 2D pass is set on purpose. If line mode stayed on, just the outline
    // of the quad would be drawn and the mark at (500, 300) would be missing.
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // A projection other than the identity, so that a pass which merely reset the matrix instead
    // of restoring it would be noticed.
    glOrtho(-5, 5, -5, 5, -5, 5);
    float projectionBefore[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projectionBefore);
    glMatrixMode(GL_MODELVIEW);

    begin2D();
    drawScreenQuad(scene);
    end2D();

    for (const auto& m : marks) EXPECT_EQ(pixelAt(m.x, m.y), m.colour) << m.x << ", " << m.y;
    // An unmarked point in the top row keeps the scene's black, so the corner marks have not been
    // smeared along the edge.
    EXPECT_EQ(pixelAt(10, 767), (Pixel{0, 0, 0, 255}));

    // Everything the pass changed is back as it was.
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    GLint polygonMode[2] = {};
    glGetIntegerv(GL_POLYGON_MODE, polygonMode);
    EXPECT_EQ(polygonMode[0], GL_LINE);
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunction);
    float projectionAfter[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projectionAfter);
    // Exact equality is fair here, because a matrix that is saved and put back is not recomputed.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(projectionAfter[i], projectionBefore[i]);
    GLint matrixMode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    EXPECT_EQ(matrixMode, GL_MODELVIEW);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

TEST_F(Offscreen, MotionBlurHistoryKeepsHalfTheNewFrameAndMostOfTheOld)
{
    motionBlurEnabled = true;
    const unsigned int scene = offscreenTexture(0);
    const unsigned int history = offscreenTexture(2);
    fillTexture(history, {200, 100, 0, 255});

    // Three frames of a frame that alternates between two colours.
    double expected[3] = {200, 100, 0};
    const Pixel frames[] = {{0, 200, 40, 255}, {255, 0, 120, 255}, {0, 200, 40, 255}};
    for (const Pixel& frame : frames) {
        fillTexture(scene, frame);
        clearWindow(0, 1, 0);  // stale window content must not show through
        postProcess(motionBlurEnabled, bloomEnabled);
        // First frame: red 0.5 * 0 + 0.475 * 200 = 95, green 0.5 * 200 + 0.475 * 100 = 147.5, blue
        // 20. The factors add up to 0.975, so a still picture settles slightly darker than its
        // source, at about 0.95 of it.
        for (int c = 0; c < 3; ++c) expected[c] = 0.5 * frame[c] + 0.475 * expected[c];
        const Pixel want = {int(expected[0] + 0.5), int(expected[1] + 0.5), int(expected[2] + 0.5), 0};
        // The expected values are carried on unrounded while the texture stores 8 bits per channel
        // after each frame, so a small tolerance is needed.
        expectRgbNear(texel(textureImage(history), 400, 400), want, 3, "history");
        expectRgbNear(pixelAt(400, 400), want, 3, "window shows the history");
    }
    GLint framebuffer = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &framebuffer);
    EXPECT_EQ(framebuffer, 0);
}

TEST_F(Offscreen, BloomSpreadsABrightPixelAndBrightensTheImage)
{
    bloomEnabled = true;
    const unsigned int scene = offscreenTexture(0);
    // A dark grey scene whose alpha is below 1 (as after blended effects), with one bright block.
    fillTexture(scene, {20, 20, 20, 128});
    for (int y = 400; y < 402; ++y)
        for (int x = 300; x < 302; ++x) setTexel(scene, x, y, {255, 255, 255, 255});
    clearWindow(0, 1, 0);

    postProcess(motionBlurEnabled, bloomEnabled);

    const Pixel centre = pixelAt(300, 400);
    // The sum is clamped at 255, so a white pixel cannot get brighter.
    EXPECT_EQ(centre[0], 255) << "the sharp pixel stays, with glow added";
    // The block covers x 300 and 301, so an offset of 3 to the right is two pixels beyond its
    // edge.
    for (int offset : {3, 5}) {
        for (const auto& [dx, dy] : {std::pair{offset, 0}, std::pair{-offset, 0}, std::pair{0, offset}, std::pair{0, -offset}}) {
            EXPECT_GT(pixelAt(300 + dx, 400 + dy)[0], 20 + 1) << "glow at " << dx << ", " << dy;
        }
    }
    const Pixel far = pixelAt(600, 100);
    // 20 + 0.5 * 20 = 30, since blurring an even area leaves it at 20.
    expectRgbNear(far, {30, 30, 30, 0}, 2, "plain areas get half their blurred self added");
    // Had the scene's alpha of 128 been used to blend it over the green window, green would come
    // out near 10 + 127 = 137.
    EXPECT_LT(far[1], 40) << "no stale window colour mixed in";

    // The bloom leaves the blurred image in texture 0 and the state as it found it.
    EXPECT_GT(texel(textureImage(scene), 304, 400)[0], 20);
    GLint value = 0;
    glGetIntegerv(GL_BLEND_DST, &value);
    // An additive factor left behind would brighten whatever is blended next.
    EXPECT_EQ(value, GL_ONE_MINUS_SRC_ALPHA);
    glGetIntegerv(GL_CURRENT_PROGRAM, &value);
    EXPECT_EQ(value, 0);
}

TEST_F(Offscreen, WithBothEffectsTheBloomBlursTheHistory)
{
    motionBlurEnabled = true;
    bloomEnabled = true;
    const unsigned int history = offscreenTexture(2);
    fillTexture(history, {0, 0, 0, 255});
    for (int y = 400; y < 402; ++y)
        for (int x = 300; x < 302; ++x) setTexel(history, x, y, {255, 255, 255, 255});
    fillTexture(offscreenTexture(0), {0, 0, 0, 255});  // the new frame is black
    clearWindow(0, 0, 0);

    postProcess(motionBlurEnabled, bloomEnabled);

    // The old bright block is only in the history; its glow can only come from blurring that.
    const Pixel centre = pixelAt(300, 400);
    EXPECT_NEAR(centre[0], 121 + 8, 12);  // 0.475 * 255 plus some glow
    EXPECT_GT(pixelAt(305, 400)[0], 0);
    // Far from the block both the history and the new frame are black, so there is nothing to blur
    // and the result is exactly 0.
    EXPECT_EQ(pixelAt(600, 100)[0], 0);
}

namespace {

// A framebuffer of another size: the picture is scaled and sits between bars.
class ScaledOffscreen : public GameGlTest, public testing::WithParamInterface<std::pair<int, int>> {
protected:
    // GoogleTest sets the parameter before it constructs the fixture, so the window can be created
    // at the tested size.
    ScaledOffscreen() : GameGlTest(GetParam().first, GetParam().second) {}

    void SetUp() override
    {
        GameGlTest::SetUp();
        platform::setViewport(0, 0, 1024, 768);
    }
    void TearDown() override
    {
        motionBlurEnabled = false;
        bloomEnabled = false;
    }

    // The framebuffer pixel in the middle of a layout pixel (origin bottom left).
    static std::pair<int, int> mapped(int x, int y)
    {
        const PixelRect r = platform::screen().toFramebuffer(x, y, 1, 1);
        // Integer halves stay inside the rectangle: a width of 1 adds 0 and a width of 2 adds 1.
        return {r.x + r.width / 2, r.y + r.height / 2};
    }

};

}  // namespace

TEST_P(ScaledOffscreen, EffectsKeepTheSceneInPlaceScaleTheGlowAndLeaveTheBarsBlack)
{
    const ScreenMapping& screen = platform::screen();
    ASSERT_EQ(screen.framebufferWidth(), GetParam().first);
    const double scale = screen.scale();
    const unsigned int scene = offscreenTexture(0);
    const auto [bx, by] = mapped(300, 400);
    // Rounded to whole framebuffer pixels: at a scale of 1.25 this is int(3.0) = 3, at 1.875 it is
    // int(4.25) = 4.
    const int block = int(2 * scale + 0.5);  // a 2 x 2 block of layout pixels

    for (const bool blur : {false, true}) {
        SCOPED_TRACE(blur ? "bloom and motion blur" : "bloom");
        motionBlurEnabled = blur;
        bloomEnabled = true;
        // Both textures are refilled for each round, because the previous one has already drawn
        // into them.
        fillTexture(offscreenTexture(2), {0, 0, 0, 255});
        fillTexture(scene, {20, 20, 20, 255});
        for (int y = by; y < by + block; ++y)
            for (int x = bx; x < bx + block; ++x) setTexel(scene, x, y, {255, 255, 255, 255});
        clearWindow(0, 1, 0);  // stale colour in the bars must go

        postProcess(motionBlurEnabled, bloomEnabled);

        // With motion blur the new block counts half over a black history, 0.5 * 255 or about 127
        // before the glow, hence the lower limit.
        EXPECT_GT(pixelAt(bx, by)[0], blur ? 110 : 250) << "the block is where it was drawn";
        EXPECT_LT(pixelAt(bx - int(20 * scale), by)[0], 40) << "and nowhere else";
        // The glow reaches as far in layout pixels at every size.
        EXPECT_GT(pixelAt(bx + int(5 * scale) + block, by)[0], blur ? 10 : 21);
        EXPECT_GT(pixelAt(bx, by - int(5 * scale))[0], blur ? 10 : 21);
        const PixelRect picture = screen.picture();
        // Probes the middle of a left bar, the middle of a bottom bar and the top right pixel.
        // With a picture starting at x = 240 the first probe is at x = 120. Bars on one axis leave
        // some probes inside the picture, and inBar sorts those out.
        for (const auto& [x, y] : {std::pair{picture.x / 2, picture.y + 5}, std::pair{picture.x + 5, picture.y / 2},
                                   std::pair{screen.framebufferWidth() - 1, screen.framebufferHeight() - 1}}) {
            if (picture.x == 0 && x < 5 && picture.y == 0) continue;
            const bool inBar = x < picture.x || x >= picture.x + picture.width || y < picture.y ||
                               y >= picture.y + picture.height;
            if (inBar) {
                EXPECT_EQ(pixelAt(x, y), (Pixel{0, 0, 0, 255})) << x << ", " << y;
            }
        }
    }
}

// The layout is 4:3. The first size is narrower than that and gets its bars above and below, the
// two 16:9 sizes get them at the sides.
INSTANTIATE_TEST_SUITE_P(Sizes, ScaledOffscreen,
                         testing::Values(std::pair{1280, 1024}, std::pair{1920, 1080}, std::pair{2560, 1440}),
                         [](const auto& info) {
                             // Test name suffixes may hold just letters, digits and underscores,
                             // so the size is joined with an x.
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

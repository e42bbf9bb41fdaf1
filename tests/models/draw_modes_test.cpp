#include "model_fixtures.h"
#include "models/md2_model.h"
#include "models/md2_model_data.h"
#include "models/model_database.h"
#include "render/draw_mode.h"
#include "render/tga_fixture.h"
#include "support/gl_test.h"
#include "support/pixels.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

namespace {

constexpr int size = 128;

// A red and white checkerboard, so that a texture coordinate in the wrong place shows.
tga::Bytes checkerSkin()
{
    tga::Bytes texels;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool white = (x + y) % 2 == 0;
            texels.insert(texels.end(), {255, static_cast<unsigned char>(white ? 255 : 40),
                                         static_cast<unsigned char>(white ? 255 : 40)});
        }
    return tga::uncompressed(8, 8, 3, texels);
}

// The diamond turned towards the viewer, lit by the game's light placed in front of it, as pixels.
std::vector<unsigned char> drawDiamond(const Md2Model& model, int mode)
{
    DrawMode::instance().mode = mode;
    glViewport(0, 0, size, size);
    glClearColor(0.0f, 0.0f, 0.2f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-0.5, 0.5, -0.5, 0.5, -2.0, 2.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const GLfloat light[] = {0.3f, 0.4f, 2.0f, 1.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, light);
    glRotatef(25.0f, 1.0f, 0.0f, 0.0f);
    glRotatef(35.0f, 0.0f, 1.0f, 0.0f);
    model.drawFrame(0.0f);
    return readPixels(size, size, GL_RGBA);
}

}  // namespace

using DrawModes = GlTest;

TEST_F(DrawModes, GiveTheSamePixelsForFrameZero)
{
    TempDir dir;
    writeBinaryFile(dir.file("diamond.md2"), diamondModel().bytes());
    tga::writeFile(dir.file("diamond.tga"), checkerSkin());
    testing::internal::CaptureStderr();
    registerModel("diamond", dir.file("diamond.md2"), dir.file("diamond.tga"));
    testing::internal::GetCapturedStderr();
    ASSERT_NE(findModelData("diamond"), nullptr);
    // Sharp texels, so that a texture coordinate off by a little shows.
    glBindTexture(GL_TEXTURE_2D, findModelData("diamond")->skin.glName());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    const Md2Model model("diamond");
    // Registered without a context in mind: the buffers come with the first draw through them.
    EXPECT_FALSE(findModelData("diamond")->hasBuffers());

    const std::vector<unsigned char> immediate = drawDiamond(model, DrawMode::Immediate);
    // The picture is worth comparing: the diamond covers a good part of it, with textured faces
    // lit differently.
    std::set<std::tuple<int, int, int>> colours;
    int covered = 0;
    for (int i = 0; i < size * size; ++i) {
        const unsigned char* p = &immediate[4 * i];
        colours.emplace(p[0], p[1], p[2]);
        if (p[0] > 60) ++covered;
    }
    EXPECT_GT(covered, size * size / 5);
    EXPECT_GT(colours.size(), 8u);

    EXPECT_TRUE(drawDiamond(model, DrawMode::VertexArrays) == immediate);
    EXPECT_FALSE(findModelData("diamond")->hasBuffers());
    EXPECT_TRUE(drawDiamond(model, DrawMode::BufferObjects) == immediate);
    // Drawn twice, as the buffers are filled anew each time.
    EXPECT_TRUE(drawDiamond(model, DrawMode::BufferObjects) == immediate);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    DrawMode::instance().mode = DrawMode::Immediate;
    testing::internal::CaptureStderr();
    deleteAllModels();
    testing::internal::GetCapturedStderr();
}

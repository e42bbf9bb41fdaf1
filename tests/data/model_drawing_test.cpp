// The generated skins seen through the game's own model drawing: the texture must land on the part
// of the model it was painted for, which only shows on screen (the game samples the MD2 t
// coordinate unflipped against a texture uploaded bottom row first).
#include "models/md2_model.h"
#include "models/model_database.h"
#include "support/gl_window.h"
#include "support/pixels.h"

#include <GL/glew.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kSize = 64;

struct Colour {
    float r, g, b;
};

// The mean colour of the middle of the picture: the model drawn unlit, filling the view, seen
// from `eye` looking at the origin.
Colour middleColour(const char* name, const char* md2, const char* skin, float eyeX, float eyeY, float eyeZ, float size)
{
    registerModel(name, md2, skin);
    Md2Model model(name);
    if (model.data == nullptr) return {-1, -1, -1};
    glViewport(0, 0, kSize, kSize);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-size, size, -size, size, -100 * size, 100 * size);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(eyeX, eyeY, eyeZ, 0, 0, 0, eyeY != 0 ? 1 : 0, eyeY != 0 ? 0 : 1, 0);
    model.drawFrame(0);
    glFinish();
    const std::vector<unsigned char> pixels = readPixels(kSize, kSize, GL_RGB);
    Colour sum{0, 0, 0};
    int count = 0;
    for (int y = kSize * 3 / 8; y < kSize * 5 / 8; ++y) {
        for (int x = kSize * 3 / 8; x < kSize * 5 / 8; ++x, ++count) {
            const unsigned char* p = &pixels[(y * kSize + x) * 3];
            sum = {sum.r + p[0] / 255.0f, sum.g + p[1] / 255.0f, sum.b + p[2] / 255.0f};
        }
    }
    return {sum.r / count, sum.g / count, sum.b / count};
}

}  // namespace

TEST(ModelDrawing, SkinsLandOnThePartsTheyWerePaintedFor)
{
    GlWindow window(kSize, kSize);
    ASSERT_TRUE(window.isOpen());
    struct Case {
        const char* what;
        const char* name;
        const char* md2;
        const char* skin;
        float eye[3];
        float size;
        bool (*looksRight)(Colour);
    };
    const Case cases[] = {
        // The caco's eye looks along +X: the middle of the eyeball is its orange iris and pupil, not purple hide.
        {"caco eye", "caco", "data/models/enemies/caco.md2", "data/textures/models/enemies/caco.tga", {100, 0, 0}, 30,
         [](Colour c) { return c.r > 0.5f && c.g > 0.2f && c.b < 0.25f; }},
        // The drone's lens at +Z glows red and yellow, its hull is grey steel.
        {"cube lens", "cube", "data/models/enemies/cube.md2", "data/textures/models/enemies/cube.tga", {0, 0, 10}, 2.5f,
         [](Colour c) { return c.r > 0.6f && c.r > c.b + 0.3f; }},
        // The dolphin is pale underneath and blue-grey on its back.
        {"dolphin belly", "dolphin", "data/models/enemies/dolphin.md2", "data/textures/models/enemies/dolphin.tga",
         {0, -300, 0}, 40, [](Colour c) { return c.r > 0.7f && c.g > 0.7f && c.b > 0.7f; }},
        {"dolphin back", "dolphin", "data/models/enemies/dolphin.md2", "data/textures/models/enemies/dolphin.tga",
         {0, 300, 0}, 40, [](Colour c) { return c.b > c.r + 0.1f && c.r < 0.5f; }},
    };
    for (const Case& c : cases) {
        const Colour colour = middleColour(c.name, c.md2, c.skin, c.eye[0], c.eye[1], c.eye[2], c.size);
        EXPECT_TRUE(c.looksRight(colour)) << c.what << ": " << colour.r << " " << colour.g << " " << colour.b;
    }
    deleteAllModels();
}

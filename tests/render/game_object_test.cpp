/*
 * Checks which material GameObject hands to OpenGL and how its animation clock advances. The
 * material tests open a window first, because OpenGL state can only be read back with a current
 * context, and then query what applyMaterial() left there. The clock test is plain arithmetic and
 * needs no window.
 */
#include "render/game_object.h"
#include "support/gl_window.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <array>

namespace {
std::array<float, 4> material(GLenum face, GLenum name)
{
    // OpenGL writes four floats for a colour but a single one for GL_SHININESS, so callers read
    // element 0 there.
    std::array<float, 4> v{};
    glGetMaterialfv(face, name, v.data());
    return v;
}
}  // namespace

TEST(GameObject, AppliesItsDefaultMaterialToBothFaces)
{
    GlWindow window;
    ASSERT_TRUE(window.isOpen());
    const GameObject object;
    object.applyMaterial();
    for (GLenum face : {GL_FRONT, GL_BACK}) {
        EXPECT_EQ(material(face, GL_AMBIENT), (std::array<float, 4>{0.4f, 0.4f, 0.4f, 1}));
        EXPECT_EQ(material(face, GL_DIFFUSE), (std::array<float, 4>{1, 1, 1, 1}));
        EXPECT_EQ(material(face, GL_SPECULAR), (std::array<float, 4>{0.3f, 0.3f, 0.3f, 1}));
        EXPECT_EQ(material(face, GL_SHININESS)[0], 5.0f);
    }
}

TEST(GameObject, SettersChangeWhatIsApplied)
{
    GlWindow window;
    ASSERT_TRUE(window.isOpen());
    GameObject object;
    const float red[] = {1, 0, 0, 0.5f};
    const float green[] = {0, 1, 0, 1};
    const float blue[] = {0, 0, 1, 1};
    object.setAmbient(red);
    object.setDiffuse(green);
    object.setSpecular(blue);
    object.setShininess(64);
    object.applyMaterial();
    EXPECT_EQ(material(GL_FRONT, GL_AMBIENT), (std::array<float, 4>{1, 0, 0, 0.5f}));
    EXPECT_EQ(material(GL_BACK, GL_DIFFUSE), (std::array<float, 4>{0, 1, 0, 1}));
    EXPECT_EQ(material(GL_FRONT, GL_SPECULAR), (std::array<float, 4>{0, 0, 1, 1}));
    EXPECT_EQ(material(GL_BACK, GL_SHININESS)[0], 64.0f);
}

TEST(GameObject, AnimationClockCountsSixtyFramesPerSecond)
{
    GameObject object;
    object.advanceAnimation(0.02f);
    EXPECT_FLOAT_EQ(object.animationTime, 1.2f);
    // Starts at 1 because one step was made above: 50 steps of 0.02 s are 1 s, or 60 frames.
    for (int step = 1; step < 50; ++step) object.advanceAnimation(0.02f);
    EXPECT_NEAR(object.animationTime, 60.0f, 1e-3);
}

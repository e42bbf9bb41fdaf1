#include "game_fixture.h"
#include "math/screen.h"
#include "support/pixels.h"

#include "models/md2_model.h"
#include "render/shader.h"
#include "support/paths.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cmath>
#include <filesystem>
#include <vector>

namespace {

// Drawing reads the generated data tree (models, textures, shaders) from the scratch folder.
class GameDrawing : public GameWithDataFixture {
protected:
    // The game set up on a level without aliens, the fade already over.
    void startOnAnEmptyLevel()
    {
        writeLevelFile(1, makeLevel({}));
        testing::internal::CaptureStderr();
        game.init();
        testing::internal::GetCapturedStderr();
        fadeValue = 0;
    }

    // Mesa's software swap copies the back buffer out and leaves it as it was, so the frame just
    // drawn can still be read there after the swap.
    std::vector<unsigned char> drawnFrame()
    {
        game.draw(timer);
        glReadBuffer(GL_BACK);
        return readPixels(screenWidth, screenHeight, GL_RGB);
    }
};

TEST_F(GameDrawing, TheViewLeavesThePanelStripAndEndsWithFixedFunctionState)
{
    writeLevelFile(1, makeLevel({}));
    testing::internal::CaptureStderr();
    game.init();
    testing::internal::GetCapturedStderr();
    game.draw(timer);

    // The projection was set up for the 3D view left of the 200-pixel panel, the viewport is the
    // whole window again for the GUI, and no shader program is left bound.
    GLfloat projection[16];
    glMatrixMode(GL_PROJECTION);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glMatrixMode(GL_MODELVIEW);
    EXPECT_NEAR(projection[5] / projection[0], 824.0f / 768.0f, 1e-4f);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 1024);
    EXPECT_EQ(viewport[3], 768);
    GLint program = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    EXPECT_EQ(program, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GameDrawing, EnemiesAreDrawnWhileTheGameRunsAndNotAfterItEnded)
{
    startOnAnEmptyLevel();

    Vector spawn(0.0f, 0.0f, 22.0f);  // just in front of the camera, facing it
    auto* dragon = new Enemy("5", spawn);
    if (!dragon->model->data) {
        delete dragon;
        GTEST_SKIP() << "no model data in the data tree";
    }
    const std::vector<unsigned char> empty = drawnFrame();
    EnemyManager::instance().add(dragon);
    dragon->position = Vector(0.0f, 0.0f, 22.0f);
    dragon->direction = Vector(0.0f, 0.0f, -1.0f);
    worldDrawTime = -1.0f;
    const std::vector<unsigned char> withDragon = drawnFrame();
    EXPECT_GE(worldDrawTime, 0.0f);

    gameCompleted = true;
    worldDrawTime = -1.0f;
    const std::vector<unsigned char> completed = drawnFrame();
    EXPECT_EQ(worldDrawTime, -1.0f) << "no world is drawn after the end";

    int changedByDragon = 0, changedAfterEnd = 0;
    for (size_t i = 0; i < empty.size(); ++i) {
        changedByDragon += empty[i] != withDragon[i];
        changedAfterEnd += empty[i] != completed[i];
    }
    EXPECT_GT(changedByDragon, 500);
    EXPECT_LT(changedAfterEnd, 50);
}

// After unloadLevel the game has no planets to draw or update; it drew them from a freed level.
TEST_F(GameDrawing, AGameWithoutALevelDrawsTheSkyAndThePanelAndUpdates)
{
    startOnAnEmptyLevel();
    game.unloadLevel();
    worldDrawTime = -1.0f;
    game.update(timer, {});
    game.draw(timer);
    EXPECT_EQ(worldDrawTime, -1.0f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GameDrawing, WorldDrawTimeKeepsFineResolutionAfterTenMinutesOfPlay)
{
    startOnAnEmptyLevel();

    // Between 512 and 1024 s a float holds only multiples of 2^-14 s (0.06 ms): a draw time taken
    // as the difference of two such floats can be nothing else.
    const double clock = glfwGetTime();
    glfwSetTime(600.0);
    const float floatStep = std::ldexp(1.0f, -14);
    int finer = 0;
    for (int i = 0; i < 20; ++i) {
        game.draw(timer);
        finer += std::fmod(worldDrawTime, floatStep) != 0.0f;
    }
    glfwSetTime(clock + 0.5);
    EXPECT_GT(finer, 0) << "every draw time was a whole number of float steps";
}

}  // namespace

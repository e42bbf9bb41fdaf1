/*
 * Starts whole games through init and checks what they look like at the first frame, after some
 * frames and after shutdown. A test first writes the level files it needs, since init reads them,
 * then steps the game with draw and frame and looks at the game object and the global switches
 * such as levelNumber, paused and fadeValue. Those globals outlive a game, so tests that start
 * from them set or clear them first. The last test drives the game with key presses sent from
 * outside the process instead of setting switches.
 */
#include "game_fixture.h"

#include "audio/sound.h"
#include "core/render_options.h"

#include "platform/keys.h"
#include "platform/platform.h"
#include "support/paths.h"
#include "ui/gui_state.h"

#include <guichan/font.hpp>
#include <guichan/widgets/label.hpp>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

class GameStart : public GameFixture {
protected:
    void TearDown() override
    {
        // Some tests get here without having called init, and one has already shut the game down
        // itself, so shutdown has to bear both.
        game.shutdown();
        GameFixture::TearDown();
    }

    // init, with its many "missing file" lines kept out of the test log.
    std::string initQuietly()
    {
        // GoogleTest allows one stderr capture at a time, so a caller must not have one open here.
        testing::internal::CaptureStderr();
        game.init();
        return testing::internal::GetCapturedStderr();
    }
};

TEST_F(GameStart, FirstLevelFadesInFromBlackWithItsOwnHealthAndCredits)
{
    // Health 1234 and credits 77 are unusual on purpose: finding them in the game shows they came
    // from this file.
    writeLevelFile(1, makeLevel({{Vector(0.0f, 0.0f, 100.0f), 1.0f, 1.0f, 3, "2"}}, 1000, 1234.0f, 77));
    initQuietly();
    ASSERT_NE(game.level, nullptr);
    EXPECT_EQ(levelNumber, 1);
    EXPECT_EQ(game.sunHealth, 1234.0f);
    EXPECT_EQ(game.balance(), 77);
    EXPECT_EQ(fadeValue, 255);
    EXPECT_FALSE(paused);
    // The fade falls from 255 to 0 in 51 frames, 5 a frame; at 0.02 s each that is 1.02 s, just
    // over the 1.0 s asked of levelTime below.
    for (int i = 0; i < 51; ++i) {
        game.draw(timer);
        frame();
    }
    EXPECT_EQ(fadeValue, 0);
    EXPECT_GT(game.levelTime, 1.0f);
    EXPECT_FALSE(EnemyManager::instance().isEmpty()) << "level 1 runs while it fades in";
}

TEST_F(GameStart, WithoutAFirstLevelTheGameEndsAtOnceAndWaitsForEscape)
{
    // No level file was written, so init finds no level 1 and goes straight to the end of the
    // game.
    initQuietly();
    EXPECT_TRUE(gameCompleted);
    EXPECT_TRUE(paused);
    EXPECT_EQ(fadeMode, FadeGameCompleted);
    EXPECT_GT(fadeValue, 255);
    EXPECT_EQ(game.balance(), 0);
    for (int i = 0; i < 10; ++i) {
        game.draw(timer);
        frame();
    }
    EXPECT_EQ(game.levelTime, 0.0f);
}

TEST_F(GameStart, AnUnreadableLevelIsReportedAndPausesWithoutCongratulating)
{
    struct Case {
        const char* name;
        int damagedLevel;
    };
    for (const Case c : {Case{"first level", 1}, Case{"second level", 2}}) {
        SCOPED_TRACE(c.name);
        // Level 1 has no enemies, so its day ends by itself and the 80 frames below are enough to
        // reach the damaged level 2. With damagedLevel 1 the failure comes already in init.
        if (c.damagedLevel == 2) writeLevelFile(1, makeLevel({}, 0));
        {
            std::FILE* file = std::fopen(("data/levels/lvl" + std::to_string(c.damagedLevel) + ".lvl").c_str(), "w");
            ASSERT_NE(file, nullptr);
            std::fputs("22 serialization::archive 5 0 0 0 0 6 67 86 76 86 76 0 999999999 2", file);
            std::fclose(file);
        }
        levelNumber = 1;
        std::string err = initQuietly();
        testing::internal::CaptureStderr();
        for (int i = 0; i < 80; ++i) {
            game.draw(timer);
            frame();
        }
        // The report is in init's output for the first case and in the frames' output for the
        // second, so both are searched together.
        err += testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("[error] level file data/levels/lvl" + std::to_string(c.damagedLevel) + ".lvl cannot be read"),
                  std::string::npos)
            << err;
        EXPECT_EQ(levelNumber, c.damagedLevel);
        EXPECT_TRUE(paused);
        EXPECT_FALSE(gameCompleted);
        EXPECT_NE(fadeMode, FadeGameCompleted);
        EXPECT_LE(fadeValue, 255) << "no picture, in particular not the congratulations";

        // Unpausing does not bring the broken level to life.
        const float time = game.levelTime;
        paused = false;
        for (int i = 0; i < 10; ++i) frame();
        EXPECT_EQ(game.levelTime, time);
        game.shutdown();
        // The render options live for the whole program; a second start in one process makes its own.
        delete renderOptions;
        renderOptions = nullptr;
        std::filesystem::remove_all("data/levels");
        // Made again because opening a file for writing does not create its folder, and the next
        // round writes into it.
        std::filesystem::create_directories("data/levels");
    }
}

// A second game in one process (the benchmark, the autoplayer, the tests play many) starts with
// every switch the first one left behind back at its start value.
TEST_F(GameStart, ANewGameStartsFromTheSwitchesOfAFreshProcess)
{
    // Every value here differs from the start value expected below, so a switch that is not reset
    // shows up.
    levelNumber = 3;
    paused = helpVisible = skipLevelRequested = gameCompleted = enemyRemovedThisFrame = true;
    gameSpeed = 3;
    healthBarsVisible = false;
    fadeValue = 1000;
    fadeMode = FadeGameCompleted;
    motionBlurEnabled = bloomEnabled = true;
    lastMouseX = lastMouseY = 500;

    // Constructing the game is enough to reset the globals; init is not called, and the fixture's
    // own game still exists beside it.
    const Game second;
    EXPECT_EQ(levelNumber, 1);
    EXPECT_FALSE(paused || helpVisible || skipLevelRequested || gameCompleted || enemyRemovedThisFrame);
    EXPECT_EQ(gameSpeed, 1);
    EXPECT_TRUE(healthBarsVisible);
    EXPECT_EQ(fadeValue, 255);
    EXPECT_EQ(fadeMode, FadeSunDestroyed);
    EXPECT_FALSE(motionBlurEnabled || bloomEnabled);
    EXPECT_EQ(lastMouseX, -1);
    EXPECT_EQ(lastMouseY, -1);
}

TEST_F(GameStart, TheGamesOwnMessagesFitTheirLineInThePanelFont)
{
    // The link must be there before init, which loads the font; without it there is no panel font
    // to measure the messages with.
    std::filesystem::create_directory_symlink(buildPath("data/font"), "data/font");
    writeLevelFile(1, makeLevel({}));
    initQuietly();
    ASSERT_TRUE(guiState.pictures && guiState.pictures->font) << "the panel font did not load";
    const gcn::Label& line = *guiState.widgets->messageLabel;

    // A damaged level file (with a two-digit number), then the end of the game.
    std::ofstream("data/levels/lvl99.lvl") << "22 serialization::archive 5 0 0 0 0 6 67 86 76 86 76 0 999999999 2";
    // Level 99 exists but is damaged, level 100 has no file; setting levelNumber and loading
    // directly brings up each message without playing up to it.
    for (const int number : {99, 100}) {
        levelNumber = number;
        testing::internal::CaptureStderr();
        game.loadLevel();
        testing::internal::GetCapturedStderr();
        EXPECT_TRUE(line.isVisible());
        EXPECT_LE(line.getFont()->getWidth(line.getCaption()), line.getWidth()) << line.getCaption();
    }
}

using GameQuit = GameWithDataFixture;

TEST_F(GameQuit, QuittingWhileAnExplosionSoundsLeavesOpenAlNothingToComplainAbout)
{
    writeLevelFile(1, makeLevel({}));
    testing::internal::CaptureStderr();
    game.init();
    testing::internal::GetCapturedStderr();
    ASSERT_NE(game.explosionSound, 0u) << "no explosion sound in the data tree";
    // Shutdown follows at once, while the sound is still playing. OpenAL refuses to delete a
    // buffer that is still attached to a source, so the order in which shutdown lets go of them
    // matters.
    soundSystem.play(game.explosionSound);
    testing::internal::CaptureStderr();
    game.shutdown();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("OpenAL["), std::string::npos) << err;
    delete renderOptions;
    renderOptions = nullptr;
}

}  // namespace

namespace {

// Real key presses through the X server (xdotool), so the window must be visible and under the
// pointer: without a window manager, keys go to the window under the pointer.
class GameKeys : public GameFixture {
protected:
    GameKeys() : GameFixture(true) {}

    void TearDown() override
    {
        // The X server keeps the key down after the test ends, so it is released even when a check
        // failed halfway or the test was skipped.
        key("keyup", "space");
        game.shutdown();
        GameFixture::TearDown();
    }

    static bool key(const char* action, const char* name)
    {
        const std::string command = std::string("xdotool ") + action + " " + name + " 2>/dev/null";
        const bool sent = std::system(command.c_str()) == 0;
        // Pumps events for about 0.2 s, because the key travels through the X server and reaches
        // the window some time after xdotool returns.
        for (int i = 0; i < 20; ++i) {
            platform::pollEvents();
            platform::sleep(0.01);
        }
        return sent;
    }
};

TEST_F(GameKeys, SpaceStillHeldFromTheIntroDoesNotPauseButEachNewPressToggles)
{
    writeLevelFile(1, makeLevel({}));
    platform::setMousePos(300, 300);
    // A successful xdotool call does not prove that the window got the key, so the platform layer
    // is asked too.
    if (!key("keydown", "space") || !platform::keyDown(key::Space)) GTEST_SKIP() << "no way to press keys here";

    testing::internal::CaptureStderr();
    game.init();
    testing::internal::GetCapturedStderr();
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_FALSE(paused) << "the press that skipped the intro is not a press in the game";

    // A release is seen one read late (GLFW keeps a press until it has been read once).
    key("keyup", "space");
    // The first frame still reads the old press and the second sees the release; without both, the
    // next press would look like the same one held on.
    frame();
    frame();
    key("keydown", "space");
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_TRUE(paused) << "held for several frames, it toggles once";
    key("keyup", "space");
    frame();
    frame();
    key("keydown", "space");
    frame();
    EXPECT_FALSE(paused);
}

}  // namespace

// The game's speed (F) played fairly: the pictures and the fade move with the game, so as much of
// a day passes before the player can act at 1x, 2x and 3x; and a long frame is no replay.
#include "game_fixture.h"

#include "core/game_phase.h"

namespace {

const Vector Far(0.0f, 0.0f, 1000.0f);

class FairSpeed : public GameFixture {
protected:
    FairSpeed() : GameFixture(WithoutScreen()) {}

    void SetUp() override
    {
        GameFixture::SetUp();
        for (int day : {1, 2}) writeLevelFile(day, makeLevel({{Far, 30.0f, 1.0f, 3, "1"}}, 100));
    }
};

// Before, the fade moved once per frame step while play moved gameSpeed steps: at 3x three times
// as much of the day had passed when the screen cleared (on day 1 12 s instead of 4 after a picture).
TEST_F(FairSpeed, TheDayWaitsForThePlayerTheSameShareAtEverySpeed)
{
    struct Case {
        const char* start;
        int day;
        float waited;  // game seconds at 1x: the fade from black, or the picture and the fade
    };
    for (const Case c : {Case{"fade in from black", 1, 1.02f}, Case{"after a day's picture", 2, 4.0f}}) {
        for (int speed = 1; speed <= 3; ++speed) {
            SCOPED_TRACE(std::string(c.start) + " at " + std::to_string(speed) + "x");
            resetGameState();
            gameSpeed = speed;
            ASSERT_TRUE(game.goToDay(c.day));
            int frames = 0;
            while (!gamePhase.inPlay() && frames < 10000) {
                frame(1.0 / 60.0);
                ++frames;
            }
            // The last frame may end a step or two past the moment the screen cleared.
            EXPECT_NEAR(game.levelTime, c.waited, 0.02f * static_cast<float>(speed - 1) + 1e-3f);
            // And in real time the player waits a third as long at 3x.
            EXPECT_NEAR(frames / 60.0, c.waited / static_cast<float>(speed), 0.05);
        }
    }
}

// A stall (a suspended laptop, a dragged window) was played back at once, times the speed.
TEST_F(FairSpeed, AFramePlaysAtMostAQuarterSecondAndDropsTheRest)
{
    for (int speed = 1; speed <= 3; ++speed) {
        SCOPED_TRACE(std::to_string(speed) + "x");
        resetGameState();
        fadeValue = 0;
        gameSpeed = speed;
        start(makeLevel({{Far, 30.0f, 1.0f, 3, "1"}}, 100));
        frame(0.02);
        float before = game.levelTime;
        frame(600.0);
        EXPECT_GT(game.levelTime - before, 0.2f);
        EXPECT_LE(game.levelTime - before, 0.25f);
        before = game.levelTime;
        frame(0.02);
        EXPECT_NEAR(game.levelTime - before, 0.02f * static_cast<float>(speed), 1e-4f) << "nothing of the stall is left over";
        game.unloadLevel();
    }
}

}  // namespace

/*
 * Drives the game's rules one frame at a time and checks the results: spawning, step timing, kills
 * and arrivals, pausing, and the fade that carries one level into the next. A test hands a
 * hand-made level straight to start(), or writes level files and calls loadLevel() when the game
 * itself has to find the next level. From there frame() advances the timer and the update by 0.02
 * s, which is one step, so frame counts stand for exact times and fade values. The game shares
 * module-level switches such as fadeValue, paused and levelNumber with the tests, and the fixture
 * resets them around each test.
 */
#include "game_fixture.h"

#include "platform/platform.h"
#include "render/camera.h"
#include "ui/glfw_input.h"
#include "world/campaign.h"

#include <vector>

namespace {

// Adds the run through a whole day that the tests of the campaign's end share; the other tests use
// the plain fixture.
class GameRules : public GameFixture {
protected:
    // Plays an empty day `day` to its end, through the fade that follows it.
    void playOutEmptyDay(int day)
    {
        // A duration of 0 with no waves makes the day over as soon as it runs, so the fade-out
        // begins with the first frame.
        writeLevelFile(day, makeLevel({}, 0));
        levelNumber = day;
        // False is the good result here: the level has been loaded and game.level can be passed
        // on. start() then gets the level the game already holds, so it just sets clock, sun
        // health and credits.
        ASSERT_FALSE(game.loadLevel());
        start(game.level);
        testing::internal::CaptureStderr();
        // The fade gains 5 per frame, so 50 frames bring it from 0 to 250 and the 51st reaches
        // black, where the change of day happens. The caller must have fadeValue at 0, as SetUp
        // leaves it.
        for (int i = 0; i < 51; ++i) frame();
        testing::internal::GetCapturedStderr();
    }
};

// Far enough that nothing arrives during these tests.
const Vector Far(0.0f, 0.0f, 1000.0f);

// Each case records the level time of every frame in which the spawn counter moved and compares it
// with the times the wave asks for.
TEST_F(GameRules, SpawnPointsReleaseTheirEnemiesOnTheFirstStepsAfterTheirTimes)
{
    struct Case {
        const char* name;
        Wave wave;
        std::vector<float> after;  // the level times the spawns must follow, one each
    };
    const Case cases[] = {
        {"start 5, every 2 s, three", {Far, 5.0f, 2.0f, 3, "6"}, {5.0f, 7.0f, 9.0f}},
        {"interval 0: one per step", {Far, 1.0f, 0.0f, 3, "6"}, {1.0f, 1.02f, 1.04f}},
        {"count 0: never", {Far, 1.0f, 1.0f, 0, "6"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(makeLevel({c.wave}));
        std::vector<float> spawnTimes;
        // 600 frames are 12 s of play, enough to pass the latest spawn asked for, at 9 s.
        for (int i = 0; i < 600; ++i) {
            const int before = game.level->spawnPoints[0]->spawned;
            frame();
            // A frame adds one entry however far the counter moved, so two spawns in one step
            // would leave the list too short and fail the size check below.
            if (game.level->spawnPoints[0]->spawned != before) spawnTimes.push_back(game.levelTime);
        }
        EXPECT_EQ(static_cast<int>(enemies().size()), c.wave.count);
        ASSERT_EQ(spawnTimes.size(), c.after.size());
        for (size_t k = 0; k < spawnTimes.size(); ++k) {
            // A spawn belongs to the first step that ends after its time, hence strictly greater
            // and at most one step of 0.02 s later; the extra 0.0001 allows for float rounding in
            // the summed level time.
            EXPECT_GT(spawnTimes[k], c.after[k]);
            EXPECT_LE(spawnTimes[k], c.after[k] + 0.0201f);
        }
        // start() overwrites game.level without freeing what was there, so each case unloads its
        // own level. It also leaves the enemy list empty, which the next case's count relies on.
        game.unloadLevel();
    }
}

TEST_F(GameRules, PlayMovesInWholeStepsOfTwoHundredthsAtAnyFrameRate)
{
    struct Case {
        double frameSeconds;
        int frames;
        int steps;
    };
    // A spawn point with interval 0 spawns once per step, so it counts them. What a frame leaves
    // short of a step carries into the next, so one second is 50 steps at any rate; but one frame
    // plays at most a quarter of a second (12 steps) and drops the rest.
    for (const Case c : {Case{0.05, 1, 2}, Case{0.05, 2, 5}, Case{0.0, 3, 0}, Case{0.02, 1, 1}, Case{1.0, 1, 12},
                         Case{1.0 / 30, 30, 50}, Case{1.0 / 60, 60, 50}, Case{1.0 / 144, 144, 50}}) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames of " << c.frameSeconds);
        // The start time of -1 has already passed at level time 0, so the very first step spawns,
        // and 1000 aliens outlast the 50 steps of the longest case.
        start(makeLevel({{Far, -1.0f, 0.0f, 1000, "6"}}));
        for (int i = 0; i < c.frames; ++i) frame(c.frameSeconds);
        EXPECT_EQ(static_cast<int>(enemies().size()), c.steps);
        EXPECT_NEAR(game.levelTime, 0.02 * c.steps, 1e-4);
        game.unloadLevel();
    }
}

// Two aliens share the level: one close enough to reach the sun, and one far out that is shot.
// Kill and arrival can thus be told apart by their effects on credits and sun health.
TEST_F(GameRules, ArrivalHurtsTheSunAndAKillPaysOneStepAfterTheEnemyFinished)
{
    start(makeLevel({{Vector(0.0f, 0.0f, 10.0f), 0.0f, 1.0f, 1, "1"}, {Far, 0.0f, 1.0f, 1, "2"}}, 1000, 1000.0f, 100));
    frame();
    ASSERT_EQ(enemies().size(), 2u);
    // Both waves release in the first step in the order they were added, so index 1 is the far
    // alien.
    Enemy* victim = enemies()[1];
    victim->takeHit(1000.0f, Vector(0.0f, 0.0f, -1.0f));
    frame();
    EXPECT_TRUE(victim->finished);
    ASSERT_EQ(enemies().size(), 2u) << "a finished enemy stays listed for one step, so shooters can see it";
    frame();
    EXPECT_EQ(enemies().size(), 1u);
    // The start credits of 100 plus 5 for the kill; the sun is untouched, since this alien did not
    // arrive.
    EXPECT_EQ(game.balance(), 105);
    EXPECT_EQ(game.sunHealth, 1000.0f);
    ASSERT_NE(game.explosions[0].effect, nullptr);
    EXPECT_TRUE(enemyRemovedThisFrame);

    // The caco flies 9.5 to 9.9 units before it is inside the sun's box.
    while (game.sunHealth == 1000.0f && game.levelTime < 20.0f) frame();
    // The time limit in the loop above keeps a sun that is never hit from hanging the test; this
    // window then pins down when the hit came. The arrival takes 50 off the sun and pays nothing,
    // so the balance stays at 105.
    EXPECT_GT(game.levelTime, 10.1f);
    EXPECT_LT(game.levelTime, 10.7f);
    EXPECT_EQ(game.sunHealth, 950.0f);
    EXPECT_EQ(game.balance(), 105);
    EXPECT_TRUE(enemies().empty());
}

TEST_F(GameRules, EnemiesFinishingTogetherAllCountAndAFullEffectTableOnlyDropsTheExplosion)
{
    start(makeLevel({{Far, 0.0f, 0.0f, 3, "2"}}, 1000, 1000.0f, 0));
    // With interval 0 the wave releases one alien per step, so three aliens need three frames.
    for (int i = 0; i < 3; ++i) frame();
    ASSERT_EQ(enemies().size(), 3u);
    // The first and the last of the list finish in the same step, with a living one between them,
    // so a removal that upsets the walk through the list would lose one of the two payments.
    enemies()[0]->takeHit(100.0f, Vector());
    enemies()[2]->takeHit(100.0f, Vector());
    frame();
    frame();
    EXPECT_EQ(enemies().size(), 1u);
    EXPECT_EQ(game.balance(), 10);
    EXPECT_NE(game.explosions[0].effect, nullptr);
    EXPECT_NE(game.explosions[1].effect, nullptr);
    EXPECT_EQ(game.explosions[2].effect, nullptr);

    // Fills every free slot, so the next kill finds no room for its explosion. The pointer kept
    // from the last slot shows afterwards that no running effect was replaced, while the kill
    // still pays: 10 becomes 15.
    for (auto& slot : game.explosions)
        if (!slot.effect) slot.effect = std::make_unique<ParticleSystem>(Vector(), ParticleTexturePath, false);
    ParticleSystem* const last = game.explosions[Game::MaxEffects - 1].effect.get();
    enemies()[0]->takeHit(100.0f, Vector());
    frame();
    frame();
    EXPECT_TRUE(enemies().empty());
    EXPECT_EQ(game.balance(), 15);
    EXPECT_EQ(game.explosions[Game::MaxEffects - 1].effect.get(), last);
}

TEST_F(GameRules, ExplosionsLiveTwoSecondsPlusAtMostOneStep)
{
    start(makeLevel({}));
    game.explosions[3].effect = std::make_unique<ParticleSystem>(Vector(), ParticleTexturePath, false);
    int frames = 0;
    // The count includes the frame that frees the slot. Two seconds are 100 steps of 0.02 s, and
    // the upper bound of 102 leaves room for the extra step and rounding; 1000 merely stops an
    // endless loop.
    while (game.explosions[3].effect && frames < 1000) {
        frame();
        ++frames;
    }
    EXPECT_GE(frames, 100);
    EXPECT_LE(frames, 102);
}

TEST_F(GameRules, ABroodJoinsTheListButWaitsForTheNextStepToMove)
{
    // With the countdown at 0 the alien brings its brood of four in its first step, giving five in
    // the list.
    broodCountdown = 0;
    start(makeLevel({{Far, 0.0f, 1.0f, 1, "5"}}));
    frame();
    ASSERT_EQ(enemies().size(), 5u);
    // A direction of length 0 shows that the newcomers have not been moved yet; one step later
    // each has a unit direction.
    for (size_t i = 1; i < 5; ++i) EXPECT_EQ(enemies()[i]->direction.length(), 0.0f);
    frame();
    for (size_t i = 1; i < 5; ++i) EXPECT_NEAR(enemies()[i]->direction.length(), 1.0f, 1e-5f);
}

TEST_F(GameRules, PauseAndHelpFreezeTheWorldButNotTheCamera)
{
    struct Case {
        const char* name;
        bool* flag;
        bool fadeMoves;
    };
    // Pause holds the fade as well, while help lets it run: ten frames at 5 each take it from 100
    // to 50.
    for (const Case c : {Case{"paused", &paused, false}, Case{"help", &helpVisible, true}}) {
        SCOPED_TRACE(c.name);
        start(makeLevel({{Far, 0.0f, 1.0f, 1, "2"}}));
        frame();
        fadeValue = 100;
        // A copy, not a reference, so that it still holds the old place after the frames below.
        const Vector position = enemies()[0]->position;
        const float time = game.levelTime;
        const float distance = camera.distance;
        *c.flag = true;
        platform::setMouseWheel(-2);
        for (int i = 0; i < 10; ++i) frame();
        EXPECT_EQ(game.levelTime, time);
        EXPECT_EQ(enemies()[0]->position.z, position.z);
        EXPECT_NE(camera.distance, distance) << "the wheel still zooms";
        EXPECT_EQ(fadeValue, c.fadeMoves ? 50 : 100);
        *c.flag = false;
        frame();
        EXPECT_GT(game.levelTime, time);
        game.unloadLevel();
    }
}

// The recorded fade value after each frame, from the frame a level change is asked for.
std::vector<int> fadeValues(int from, int to, int step)
{
    std::vector<int> values;
    // Both ends are included, and the sign of the step picks the direction of the comparison, so
    // the step must not be 0. For example, fadeValues(255, 0, -5) gives 52 values.
    for (int v = from; step > 0 ? v <= to : v >= to; v += step) values.push_back(v);
    return values;
}

std::vector<int> concat(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

void killEveryone()
{
    // Works on a copy because remove() changes the manager's list during the loop. Each alien
    // leaves the list before it is deleted, and since this bypasses the game's update, no kill is
    // paid.
    const std::vector<Enemy*> all = EnemyManager::instance().enemies();
    for (Enemy* enemy : all) {
        EnemyManager::instance().remove(enemy);
        delete enemy;
    }
}

TEST_F(GameRules, LevelChangesFadeOutSwapTheLevelShowTheirPictureAndFadeIn)
{
    // 50 frames darken to 250, the next one swaps the level and jumps to 1000, values above 255
    // hold the picture, and from 255 down the new level fades in. A skip goes through 255 instead
    // and shows no picture.
    const std::vector<int> withPicture = concat({fadeValues(5, 250, 5), fadeValues(1000, 260, -5), fadeValues(255, 0, -5)});
    const std::vector<int> skipped = concat({fadeValues(5, 255, 5), fadeValues(250, 0, -5)});
    struct Case {
        const char* name;
        void (*cause)(Game&);
        int nextLevel;
        int mode;
        const std::vector<int>& fades;
    };
    const Case cases[] = {
        {"level complete", [](Game& g) { killEveryone(); g.levelTime = 1000.0f; }, 2, FadeLevelComplete, withPicture},
        {"skip", [](Game&) { skipLevelRequested = true; }, 2, FadeLevelComplete, skipped},
        {"sun destroyed", [](Game& g) { g.sunHealth = -5.0f; }, 1, FadeSunDestroyed, withPicture},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeLevelFile(1, makeLevel({{Far, 0.0f, 0.2f, 2, "2"}}, 1000, 700.0f, 30));
        writeLevelFile(2, makeLevel({{Far, 0.0f, 0.2f, 4, "2"}}, 1000, 800.0f, 40));
        levelNumber = 1;
        fadeValue = 0;
        ASSERT_FALSE(game.loadLevel());
        start(game.level);
        // 0.6 s lets both aliens of level 1 out, so once they are killed no wave is left to come.
        for (int i = 0; i < 30; ++i) frame();
        // An amount neither level starts with, so a balance carried over into the next level would
        // show.
        game.ledger.open(999);
        c.cause(game);

        std::vector<int> fades;
        for (size_t i = 0; i < c.fades.size(); ++i) {
            frame();
            fades.push_back(fadeValue);
            // The mode matters while a picture is up, so it is checked above 255; the skip case
            // does not get that high.
            if (fadeValue > 255) {
                EXPECT_EQ(fadeMode, c.mode);
            }
        }
        EXPECT_EQ(fades, c.fades);
        EXPECT_EQ(levelNumber, c.nextLevel);
        EXPECT_EQ(game.balance(), c.nextLevel == 1 ? 30 : 40) << "credits start afresh";
        EXPECT_EQ(game.sunHealth, c.nextLevel == 1 ? 700.0f : 800.0f);
        EXPECT_FALSE(skipLevelRequested);
        EXPECT_EQ(game.level->spawnPoints[0]->spawned, c.nextLevel == 1 ? 2 : 4) << "the new level runs while it fades in";
        game.unloadLevel();
    }
}

TEST_F(GameRules, LevelChangesAskedForDuringAFadeOrAPictureHappenOnce)
{
    // Indexed by level number minus one: levels 1 and 3 have duration 0 and are over at once, the
    // others last until the test moves the clock or asks for a skip.
    const int durations[] = {0, 1000, 0, 1000, 1000};
    for (int n = 1; n <= 5; ++n) writeLevelFile(n, makeLevel({}, durations[n - 1]));
    ASSERT_FALSE(game.loadLevel());
    start(game.level);

    // Level 1 is over at once; N in the middle of its fade-out raises the level only once.
    for (int i = 0; i < 20; ++i) frame();
    skipLevelRequested = true;
    // 20 + 31 = 51 frames, the same length as a fade-out without the key, so the skip neither
    // restarts nor shortens the fade.
    for (int i = 0; i < 31; ++i) frame();
    EXPECT_EQ(levelNumber, 2);
    EXPECT_EQ(fadeValue, 255) << "a skipped-to level fades in without a picture";
    EXPECT_FALSE(skipLevelRequested);
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_EQ(fadeValue, 0);
    EXPECT_EQ(levelNumber, 2);

    // Level 2 ends normally; level 3 is over while its own picture is still up. Its fade-out restarts
    // from black at once (a fade that kept adding to the picture's value would never reach black)
    // and level 4 follows.
    game.levelTime = 1000.0f;
    for (int i = 0; i < 51; ++i) frame();
    EXPECT_EQ(levelNumber, 3);
    EXPECT_EQ(fadeValue, 1000);
    frame();
    EXPECT_EQ(levelNumber, 4);
    EXPECT_EQ(fadeValue, 1000);

    // N while level 4's picture shows moves on to level 5 at once.
    frame();
    skipLevelRequested = true;
    frame();
    EXPECT_EQ(levelNumber, 5);
    EXPECT_EQ(fadeValue, 255);
    EXPECT_FALSE(skipLevelRequested);
    for (int i = 0; i < 51; ++i) frame();
    EXPECT_EQ(fadeValue, 0);
}

TEST_F(GameRules, AWaveThatOutlastsItsLevelDoesNotStopTheLevelChangeAlreadyUnderWay)
{
    // Level 1 is over at once, but its one wave (a level file may hold such a thing) is set to come
    // in the very frame the fade reaches black.
    writeLevelFile(1, makeLevel({{Far, 1.0e6f, 1.0f, 1, "2"}}, 0));
    writeLevelFile(2, makeLevel({}, 1000));
    // A third level gives a second, wrong level change somewhere to go: it would show as
    // levelNumber 3.
    writeLevelFile(3, makeLevel({}, 1000));
    ASSERT_FALSE(game.loadLevel());
    start(game.level);
    while (fadeValue < 250) frame();
    // The next step ends later than this time, so the wave is released in the frame that takes the
    // fade from 250 to black.
    game.level->spawnPoints[0]->startTime = game.levelTime;
    frame();
    EXPECT_EQ(levelNumber, 2);
    ASSERT_NE(game.level, nullptr);
    EXPECT_EQ(game.level->duration, 1000) << "the level whose number is shown is the one loaded";
    EXPECT_EQ(fadeValue, 1000);
    EXPECT_TRUE(enemies().empty()) << "the late alien left with its level";
    // 200 frames bring the fade from 1000 to 0; the other 100 show that no further change follows.
    for (int i = 0; i < 300; ++i) frame();
    EXPECT_EQ(levelNumber, 2);
    EXPECT_EQ(fadeValue, 0);
}

TEST_F(GameRules, NWhilePausedOnABlackScreenSkipsOnceThePauseEnds)
{
    writeLevelFile(1, makeLevel({}, 1000));
    writeLevelFile(2, makeLevel({}, 500));
    ASSERT_FALSE(game.loadLevel());
    start(game.level);
    game.level->duration = 777;  // only the level in memory has it: a reload would lose it
    fadeValue = 255;             // as in the game's first frame, or right after a skip
    paused = true;
    skipLevelRequested = true;
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(levelNumber, 1);
    EXPECT_EQ(game.level->duration, 777) << "a paused game neither reloads nor skips";
    EXPECT_TRUE(skipLevelRequested);

    paused = false;
    // The screen is already black, so the waiting skip needs no fade-out and one frame is enough
    // to load level 2.
    frame();
    EXPECT_EQ(levelNumber, 2);
    EXPECT_EQ(game.level->duration, 500);
    EXPECT_EQ(fadeValue, 255);
    EXPECT_FALSE(skipLevelRequested);
}

TEST_F(GameRules, TheLastLevelEndsTheGameAndThenNothingChanges)
{
    // The scratch folder has no file for level 2, so the game ends here for want of a next level,
    // with levelNumber already raised.
    playOutEmptyDay(1);
    EXPECT_TRUE(gameCompleted);
    EXPECT_TRUE(paused);
    EXPECT_EQ(fadeMode, FadeGameCompleted);
    EXPECT_EQ(fadeValue, 260);
    EXPECT_EQ(levelNumber, 2);

    const float distance = camera.distance;
    const float time = game.levelTime;
    platform::setMouseWheel(3);
    skipLevelRequested = true;
    // Even long frames, with the wheel turned and a skip asked for, must leave camera, clock, fade
    // and level number as they were.
    for (int i = 0; i < 20; ++i) frame(0.5);
    EXPECT_EQ(camera.distance, distance);
    EXPECT_EQ(game.levelTime, time);
    EXPECT_EQ(fadeValue, 260);
    EXPECT_EQ(levelNumber, 2);
    platform::setMouseWheel(0);
}

TEST_F(GameRules, TheCampaignEndsAfterItsLastDayEvenWhenMoreLevelFilesLie)
{
    // Unlike in the test before, a next level file exists here, so the end has to come from the
    // day's number.
    writeLevelFile(LastDay + 1, makeLevel({}, 0));
    playOutEmptyDay(LastDay);
    EXPECT_TRUE(gameCompleted);
    EXPECT_EQ(fadeMode, FadeGameCompleted);
    EXPECT_EQ(levelNumber, LastDay + 1);
}

TEST_F(GameRules, OnceUpdatingStopsTheWidgetQueueNoLongerGrows)
{
    struct Case {
        const char* name;
        void (*stop)(Game&);
    };
    const Case cases[] = {
        {"game completed", [](Game&) { gameCompleted = true; }},
        {"unreadable level", [](Game& g) {
             std::ofstream("data/levels/lvl1.lvl") << "22 serialization::archive 5 0 0 0 0 6 67 86 76 86 76 0 999999999 2";
             g.loadLevel();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStderr();
        c.stop(game);
        testing::internal::GetCapturedStderr();
        // The queues are shared by the whole process, so events left from earlier must go before
        // counting starts.
        GLFWInput::clearQueues();
        GLFWInput input;
        for (int i = 0; i < 100; ++i) {
            onMousePos(i, i);
            onMouseButton(0, i % 2);
            // Each frame follows two new events, and the queue must still be empty at the end:
            // frames have to drain it even though play has stopped.
            frame();
        }
        EXPECT_TRUE(input.isMouseQueueEmpty());
        // The first case's end state would otherwise carry over and hide what the unreadable level
        // does by itself.
        gameCompleted = paused = false;
    }
}

TEST_F(GameRules, UnknownEnemyTypesAreRefusedButTheWaveStillCountsDown)
{
    // The known type in the second wave shows that a refused alien does not hold up other spawn
    // points. Three frames cover the two steps the first wave needs at interval 0.
    start(makeLevel({{Far, 0.0f, 0.0f, 2, "12"}, {Far, 0.0f, 0.0f, 1, "2"}}));
    testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) frame();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("[warn]"), std::string::npos);
    EXPECT_NE(err.find("\"12\""), std::string::npos);
    // The counter reaches the wave's full count although neither alien was made, so the wave does
    // not stay pending.
    EXPECT_EQ(game.level->spawnPoints[0]->spawned, 2);
    ASSERT_EQ(enemies().size(), 1u);
    EXPECT_EQ(enemies()[0]->typeKey, "2");
}

}  // namespace

// The endless night in the game: Enter on the end picture starts it on the last day's sky, it runs
// until the sun falls, its picture shows the score, and Enter there starts another night; the best
// night of the game is kept.
#include "game_fixture.h"

#include "platform/keys.h"
#include "world/campaign.h"
#include "world/endless_night.h"
#include "world/planet.h"

#include <algorithm>
#include <set>

namespace {

// Aliens that start right beside the sun arrive within a second.
const Vector NearTheSun(0.0f, 0.0f, 0.6f);

class EndlessNightGame : public GameFixture {
protected:
    EndlessNightGame() : GameFixture(WithoutScreen()) {}

    void SetUp() override
    {
        GameFixture::SetUp();
        // The last day: over as soon as it starts, its wave never sent; the night's waves come
        // from where it would have come, beside a sun that one caco's arrival destroys.
        Level* lastDay = makeLevel({{NearTheSun, 100.0f, 1.0f, 3, "1"}}, 0, 50.0f, 400);
        lastDay->planets.push_back(new Planet(0.5f, 0.3f, 20.0f, Vector(1.5f, 0.5f, 1.0f), "", "Io"));
        lastDay->header.planetCount = 1;
        writeLevelFile(LastDay, lastDay);
    }

    void frame(const FrameInput& input = {})
    {
        now += 0.02;
        timer.tick(now);
        game.update(timer, input);
    }

    static FrameInput pressing(int key)
    {
        FrameInput::Keys down;
        down.set(static_cast<std::size_t>(key));
        return FrameInput(down, {}, 0);
    }

    // Plays until the game stops on a picture (the end picture or a lost night's).
    void playUntilStopped()
    {
        for (int i = 0; i < 100000 && !gameCompleted; ++i) frame();
        ASSERT_TRUE(gameCompleted);
    }
};

TEST_F(EndlessNightGame, EnterOnTheEndPictureStartsTheNightOnTheLastDaysSky)
{
    ASSERT_TRUE(game.goToDay(LastDay));
    playUntilStopped();
    ASSERT_EQ(fadeMode, FadeGameCompleted);

    for (int i = 0; i < 10; ++i) frame();  // the end picture holds until a key is pressed
    EXPECT_TRUE(gameCompleted);
    frame(pressing('N'));
    EXPECT_TRUE(gameCompleted);

    frame(pressing(key::Enter));
    EXPECT_FALSE(gameCompleted);
    EXPECT_FALSE(paused);
    ASSERT_TRUE(game.night.has_value());
    EXPECT_EQ(levelNumber, LastDay);
    ASSERT_NE(game.level, nullptr);
    ASSERT_EQ(game.level->planets.size(), 1u);
    EXPECT_EQ(game.level->planets[0]->name, "Io");
    EXPECT_EQ(game.balance(), 400);
    EXPECT_EQ(game.sunHealth, 50.0f);
    EXPECT_EQ(fadeValue, 255);  // it fades in from black
    // The day's own wave is gone; the night's are made ahead of play.
    ASSERT_FALSE(game.level->spawnPoints.empty());
    EXPECT_EQ(game.level->spawnPoints[0]->startTime, 3.0f);

    // N has no next day to skip to.
    frame(pressing('N'));
    EXPECT_FALSE(skipLevelRequested);
    for (int i = 0; i < 150; ++i) frame();  // 3 s in: the first wave is about to come
    EXPECT_EQ(fadeValue, 0);
    EXPECT_TRUE(game.night.has_value());
    EXPECT_FLOAT_EQ(game.night->score.seconds, game.levelTime);

    // Going to a day leaves the night behind: the day keeps its own waves and its end.
    ASSERT_TRUE(game.goToDay(LastDay));
    EXPECT_FALSE(game.night.has_value());
    EXPECT_EQ(game.level->duration, 0);
    EXPECT_EQ(game.level->spawnPoints.at(0)->startTime, 100.0f);
}

TEST_F(EndlessNightGame, TheNightEndsWhenTheSunFallsAndTheBestNightIsKept)
{
    ASSERT_TRUE(game.startEndlessNight(1));
    playUntilStopped();
    EXPECT_EQ(fadeMode, FadeNightOver);
    EXPECT_GT(fadeValue, 255);  // its picture stays
    EXPECT_TRUE(paused);
    EXPECT_FALSE(game.night.has_value());
    const NightScore first = game.bestNight;
    // The first wave starts after 3 s and its first alien reaches the sun at once.
    EXPECT_GT(first.seconds, 3.0f);
    EXPECT_LT(first.seconds, 5.0f);
    EXPECT_LT(first.seconds, game.levelTime);  // counted to the fall, not through the fade-out

    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(fadeMode, FadeNightOver);

    // A second night that ends sooner leaves the best as it was; one that lasts longer replaces it.
    frame(pressing(key::Enter));
    ASSERT_TRUE(game.night.has_value());
    game.sunHealth = 0.0f;
    playUntilStopped();
    EXPECT_EQ(game.bestNight.seconds, first.seconds);

    frame(pressing(key::Enter));
    game.sunHealth = 1e9f;
    for (int i = 0; i < 500; ++i) frame();
    game.sunHealth = 0.0f;
    playUntilStopped();
    EXPECT_GT(game.bestNight.seconds, 10.0f);
}

TEST_F(EndlessNightGame, TheNightsAliensComeTougherTheLaterTheyCome)
{
    ASSERT_TRUE(game.startEndlessNight(2));
    game.sunHealth = 1e9f;
    std::set<float> toughness;  // of the aliens seen, their full health over their kind's
    for (int i = 0; i < 60 * 50; ++i) {
        frame();
        for (const Enemy* e : enemies()) {
            EXPECT_LE(e->health, e->fullHealth);
            toughness.insert(e->fullHealth / enemyTypeHealth(e->typeKey.c_str()));
        }
    }
    ASSERT_GE(toughness.size(), 3u);
    EXPECT_FLOAT_EQ(*toughness.begin(), nightToughness(3.0f));
    EXPECT_FLOAT_EQ(*toughness.rbegin(), nightToughness(53.0f));
}

// Calling at every chance through minutes of night pays only for time the night really skips:
// each call at most 5 credits a second to the next wave there is, and every wave after it comes as
// much sooner, so all the bonus together is no more than 5 credits for each second the latest
// wave came before its place in the schedule. The sky never holds more than its most aliens.
TEST_F(EndlessNightGame, CallsPayOnlyForTheSecondsTheNightSkips)
{
    ASSERT_TRUE(game.startEndlessNight(3));
    game.sunHealth = 1e9f;
    // The schedule as the night makes it without calls.
    const float first = game.level->spawnPoints.at(0)->startTime;
    const float spacing = game.level->spawnPoints.at(1)->startTime - first;
    float latestStart = 0.0f;  // of the waves started so far
    const auto noteStarts = [&] {
        for (const SpawnPoint* p : game.level->spawnPoints)
            if (p->startTime <= game.levelTime) latestStart = std::max(latestStart, p->startTime);
    };
    int calls = 0;
    long paid = 0;
    std::size_t most = 0;
    for (int i = 0; i < 3 * 60 * 50; ++i) {
        const float toNext = game.nextGroupStart() - game.levelTime;
        const int bonus = game.callNextGroup();
        if (bonus >= 0) {
            ++calls;
            paid += bonus;
            EXPECT_LE(bonus, toNext * Game::CallBonusPerSecond + 0.5f) << "call " << calls;
        }
        noteStarts();
        frame();
        noteStarts();
        most = std::max(most, enemies().size());
    }
    const auto waiting = std::count_if(game.level->spawnPoints.begin(), game.level->spawnPoints.end(),
                                       [&](const SpawnPoint* p) { return p->startTime > game.levelTime; });
    const int latestWave = game.night->wavesMade() - 1 - static_cast<int>(waiting);
    const float skipped = first + spacing * static_cast<float>(latestWave) - latestStart;
    EXPECT_GT(calls, 10);
    EXPECT_LE(static_cast<float>(paid), skipped * Game::CallBonusPerSecond + 0.5f * static_cast<float>(calls))
        << calls << " calls, the latest wave came " << skipped << " s early";
    EXPECT_LE(most, static_cast<std::size_t>(EndlessNight::MostAliens));
}

}  // namespace

// The difficulties as the game applies them (start credits, the aliens' hit points, rewards), the
// record it keeps of each day with the medals, the choice again on a lost day's picture, and R.
#include "game_fixture.h"

#include "core/game_phase.h"
#include "platform/keys.h"

namespace {

const Vector Far(0.0f, 0.0f, 1000.0f);

class Difficulties : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        if (HasFatalFailure()) return;  // still in the build folder, whose data this must not touch
        // A caco on its way to the sun, a cube far off, and later a second cube.
        // The same day again as day 3, where Veteran weighs more than on day 1.
        for (int day : {1, 3})
            writeLevelFile(day, makeLevel({{Vector(0.0f, 0.0f, 10.0f), 0.0f, 1.0f, 1, "1"}, {Far, 0.0f, 30.0f, 2, "2"}},
                                          40, 1000.0f, 100));
    }

    // The day as a player gets it, the screen already clear.
    void startDay(Difficulty difficulty, int day = 1)
    {
        game.setDifficulty(difficulty);
        ASSERT_TRUE(game.goToDay(day));
        fadeMode = FadeSunDestroyed;  // as day 1 comes after the intro: whatever came before is past
        fadeValue = 0;
    }

    void press(int key)
    {
        pressFrame(key);
        frame();  // and let go
    }
};

TEST_F(Difficulties, EachScalesStartCreditsAlienHealthAndRewardsNormalKeepsTheDayAsWritten)
{
    struct Case {
        Difficulty difficulty;
        int startCredits;
        float cubeHealth;
        int cubeReward;
    };
    for (const Case& c : {Case{Difficulty::Normal, 100, 12.0f, 5}, Case{Difficulty::Casual, 150, 4.8f, 7},
                          Case{Difficulty::Veteran, 90, 12.0f, 5}}) {
        SCOPED_TRACE(difficultyRow(c.difficulty).name);
        startDay(c.difficulty);
        EXPECT_EQ(game.balance(), c.startCredits);
        frame();
        ASSERT_EQ(enemies().size(), 2u);
        Enemy* cube = enemies()[1];
        EXPECT_FLOAT_EQ(cube->health, c.cubeHealth);
        EXPECT_FLOAT_EQ(cube->healthShare(), 1.0f);
        EXPECT_FLOAT_EQ(cube->takeHit(1000.0f, Vector()), c.cubeHealth);  // what counted of the hit
        frame();
        frame();
        EXPECT_EQ(game.balance(), c.startCredits + c.cubeReward);
    }
}

// Veteran weighs each day by its own factors (day 1's are Normal's, as the case above shows): the
// aliens' hit points, and what one that reaches the sun takes off it, in the sun and in the day's
// record alike.
TEST_F(Difficulties, VeteranWeighsEachDayByItsOwnFactors)
{
    const DayFactors& factors = dayFactors(difficultyRow(Difficulty::Veteran), 3);
    ASSERT_GT(factors.sunDamage, 1.0f);  // or this shows nothing
    startDay(Difficulty::Veteran, 3);
    frame();
    ASSERT_EQ(enemies().size(), 2u);
    EXPECT_FLOAT_EQ(enemies()[1]->health, 12.0f * factors.alienHealth);
    while (!game.lastDay() && game.levelTime < 100.0f) {
        for (Enemy* e : enemies())
            if (e->typeKey == "2") e->takeHit(1000.0f, Vector());
        frame();
    }
    ASSERT_TRUE(game.lastDay());
    EXPECT_FLOAT_EQ(game.lastDay()->sunLeft, 1000.0f - 50.0f * factors.sunDamage);  // the caco arrived
    EXPECT_FLOAT_EQ(game.lastDay()->kinds.at("caco").sunLost, 50.0f * factors.sunDamage);
    // The endless night after the last day plays at the last day's factors.
    const DifficultyRow& veteran = difficultyRow(Difficulty::Veteran);
    EXPECT_EQ(&dayFactors(veteran, LastDay + 1), &dayFactors(veteran, LastDay));
}

TEST_F(Difficulties, ADayEndsWithItsRecordAndMedalsAgainstThePlanner)
{
    std::filesystem::create_directories("data/autoplay");
    DayRecord planned;
    planned.day = 1;
    planned.outcome = DayRecord::Outcome::Won;
    planned.sunLeft = planned.maxSun = 1000.0f;
    {
        std::ofstream out(PlannerTable::fileName("data/autoplay", "normal"));
        writeDayRecord(out, planned);
    }
    game.planner.load();
    startDay(Difficulty::Normal);
    frame();
    enemies()[1]->takeHit(1000.0f, Vector());  // the first cube; the caco arrives
    while (!game.lastDay() && game.levelTime < 100.0f) {
        for (Enemy* e : enemies())
            if (e->typeKey == "2") e->takeHit(1000.0f, Vector());
        frame();
    }
    ASSERT_TRUE(game.lastDay());
    const DayRecord& day = *game.lastDay();
    EXPECT_EQ(day.outcome, DayRecord::Outcome::Won);
    EXPECT_EQ(day.sunLeft, 950.0f);
    EXPECT_EQ(day.kinds.at("caco").came, 1);
    EXPECT_EQ(day.kinds.at("caco").stopped, 0);
    EXPECT_EQ(day.kinds.at("caco").sunLost, 50.0f);
    EXPECT_EQ(day.kinds.at("cube").stopped, 2);
    EXPECT_EQ(day.earned, 10);
    // One sample a second from the start, and the end.
    EXPECT_EQ(day.sunCurve.front(), 1000.0f);
    EXPECT_EQ(day.sunCurve.back(), 950.0f);
    EXPECT_NEAR(static_cast<float>(day.sunCurve.size()), day.time + 2.0f, 1.0f);
    // 95 % of a sun the planner kept whole: two medals.
    EXPECT_EQ(game.medals().at(1), 2);
    EXPECT_EQ(game.medalTotal(), 2);
}

TEST_F(Difficulties, ChosenAgainOnALostDaysPictureWhichRestartsTheDayWithIt)
{
    startDay(Difficulty::Normal);
    press('3');  // not while playing
    EXPECT_EQ(game.difficulty(), Difficulty::Normal);
    game.sunHealth = 0.0f;
    while (fadeValue <= 255) frame();
    ASSERT_EQ(fadeMode, FadeSunDestroyed);
    EXPECT_EQ(game.balance(), 100);
    press('1');
    EXPECT_EQ(game.difficulty(), Difficulty::Casual);
    EXPECT_EQ(game.balance(), 150);
    for (Enemy* e : enemies()) EXPECT_FLOAT_EQ(e->healthShare(), 1.0f);
    press('2');
    EXPECT_EQ(game.difficulty(), Difficulty::Normal);
    EXPECT_EQ(game.balance(), 100);
}

TEST_F(Difficulties, RShowsTheLastDaysReportAndHoldsPlayStill)
{
    startDay(Difficulty::Normal);
    press('R');
    EXPECT_FALSE(gamePhase.reportShown);  // no day has ended yet
    game.sunHealth = 0.0f;
    while (!game.lastDay()) frame();
    EXPECT_EQ(game.lastDay()->outcome, DayRecord::Outcome::Lost);
    while (fadeValue > 0) frame();
    press('R');
    EXPECT_TRUE(gamePhase.reportShown);
    const float time = game.levelTime;
    frame();
    EXPECT_EQ(game.levelTime, time);
    press('R');
    EXPECT_FALSE(gamePhase.reportShown);
    frame();
    EXPECT_GT(game.levelTime, time);
}

}  // namespace

// The autoplayer's strategies, its repeatability and its traces, on small hand-made days; and the
// difficulty curve of the shipped days. Every game here is one without a screen: these tests run
// with no display and no OpenGL context at all.
#include "autoplay.h"
#include "strategies.h"

#include "core/game_fixture.h"
#include "models/md2_model_data.h"
#include "models/model_database.h"
#include "render/texture.h"
#include "world/campaign.h"
#include "world/endless_night.h"
#include "world/planet.h"

#include <set>

#include <sstream>
#include <thread>

namespace {

// One planet close to the sun, so a tower on it reaches every alien on its last stretch.
Level* dayWithOnePlanet(std::initializer_list<Wave> waves, int duration, float sunHealth, int credits)
{
    Level* level = makeLevel(waves, duration, sunHealth, credits);
    level->planets.push_back(new Planet(0.5f, 0.3f, 20.0f, Vector(1.5f, 0.5f, 1.0f), "", "Nah"));
    level->header.planetCount = 1;
    level->towerTypes = {"BaseTower", "MageTower"};
    return level;
}

class Autoplay : public GameWithDataFixture {
protected:
    Autoplay() : GameWithDataFixture(WithoutScreen()) {}

    void SetUp() override
    {
        GameWithDataFixture::SetUp();
        // A lone caco straight at the sun: 50 points of damage if nobody stops it.
        writeLevelFile(1, dayWithOnePlanet({{Vector(0, 0, 10), 1.0f, 1.0f, 1, "1"}}, 20, 100.0f, 50));
        // Two wind serpents, whose spiral reseeds from the clock, against what 300 credits buy.
        writeLevelFile(2, dayWithOnePlanet({{Vector(9, 12, 2), 1.0f, 3.0f, 2, "3"}, {Vector(0, 0, 10), 2.0f, 0.5f, 10, "2"}},
                                           30, 500.0f, 300));
        game.initWithoutScreen();
    }

    DayResult play(int level, Strategy& strategy)
    {
        bool loaded = false;
        DayResult result = playDay(game, level, strategy, loaded);
        EXPECT_TRUE(loaded);
        return result;
    }

    DayResult play(int level, const char* strategy) { return play(level, *makeStrategy(strategy)); }
};

TEST_F(Autoplay, StrategiesAgainstOneAlien)
{
    struct Case {
        const char* strategy;
        bool won;
        int sunLeft;
        int built;
        int kills;
    };
    for (const Case& c : {Case{"idle", true, 50, 0, 0}, Case{"beginner", true, 100, 1, 1}, Case{"planner", true, 100, 1, 1}}) {
        SCOPED_TRACE(c.strategy);
        const DayResult r = play(1, c.strategy);
        EXPECT_EQ(r.won, c.won);
        EXPECT_EQ(static_cast<int>(r.sunHealth), c.sunLeft);
        EXPECT_EQ(r.built, c.built);
        EXPECT_EQ(r.spent, c.built * 50);
        EXPECT_EQ(r.kills, c.kills);
        EXPECT_EQ(r.total, 1);
        EXPECT_GE(r.time, 20.0f);  // the day ends when its time is up and the sky is clear
    }
}

TEST_F(Autoplay, LostDayCountsTheAliensStillToCome)
{
    writeLevelFile(3, dayWithOnePlanet({{Vector(0, 0, 10), 1.0f, 1.0f, 5, "1"}, {Vector(0, 0, 10), 60.0f, 1.0f, 7, "1"}},
                                       90, 120.0f, 0));
    const DayResult r = play(3, "idle");
    EXPECT_FALSE(r.won);
    EXPECT_EQ(r.sunHealth, 0.0f);  // never below 0, however hard the last hit
    EXPECT_LT(r.time, 60.0f);
    EXPECT_EQ(r.total, 12);
    EXPECT_EQ(resultLine(r).rfind("autoplay level=3 mode=normal strategy=idle outcome=lost sun=0/120 time=", 0), 0u);
}

TEST_F(Autoplay, SameLinesOnEveryRunAndInItsReplay)
{
    const DayResult first = play(2, "planner");
    // The serpents' spiral reseeds from the clock every second: a run in another wall-clock second
    // must still fly them the same way.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    const DayResult second = play(2, "planner");
    EXPECT_EQ(resultLine(first), resultLine(second));
    ASSERT_GT(first.builds.size(), 1u);

    std::ostringstream trace;
    for (const BuildRecord& b : first.builds) trace << buildLine(2, b) << "\n";
    std::istringstream in(trace.str());
    ReplayStrategy replay(readTrace(in)[2]);
    DayResult replayed = play(2, replay);
    replayed.strategy = first.strategy;
    EXPECT_EQ(resultLine(replayed), resultLine(first));
    EXPECT_EQ(replayed.builds.size(), first.builds.size());
}

TEST_F(Autoplay, PlaysADayWithoutLoadingAnythingForTheScreen)
{
    const DayResult r = play(2, "planner");
    ASSERT_GT(r.built, 1);
    ASSERT_GT(r.kills, 1);  // explosions went off, and the towers' shots hit
    // What a drawn day would have read and uploaded by now, still untouched.
    for (const char* model : {"caco", "cube", "windserpent", "tower_generator", "tower_mage", "bullet", "arrow"}) {
        SCOPED_TRACE(model);
        const Md2ModelData* data = findModelData(model);
        ASSERT_NE(data, nullptr);
        EXPECT_FALSE(data->skin.loaded());
        EXPECT_FALSE(data->hasBuffers());
    }
    EXPECT_FALSE(TextureFile(ParticleTexturePath).loaded());
    EXPECT_FALSE(game.sun.core.texture.loaded());
    EXPECT_FALSE(game.sun.coronaTexture.loaded());
}

TEST_F(Autoplay, ADayEndsTheSameAtThirtySixtyAndAHundredFortyFourFrames)
{
    // The serpents reseed the shared generator and a purchase changes which alien dies when: a
    // day that steps or decides with the frame rate comes out different here.
    std::vector<std::string> lines;
    for (double hz : {30.0, 60.0, 144.0}) {
        DayOptions options;
        options.frameRate = hz;
        bool loaded = false;
        DayResult r = playDay(game, 2, *makeStrategy("planner"), loaded, options);
        ASSERT_TRUE(loaded);
        r.time = 0.0f;  // the last frame may hold one step more
        lines.push_back(resultLine(r));
    }
    EXPECT_EQ(lines[0], lines[1]);
    EXPECT_EQ(lines[2], lines[1]);
}

TEST(AutoplayTrace, MalformedLinesAreSkipped)
{
    std::istringstream in(
        std::string("autoplay level=1 strategy=planner outcome=won sun=1/1 time=1 built=1 spent=1 kills=1/1\n"
        "build level=1 step=5 time=0.10 type=BaseTower planet=2 name=Grey Planet\n"
        "build level=1 step=5 time=0.10 type=BaseTower planet=2\n"
        "build level=0 step=5 time=0.10 type=BaseTower planet=2 name=X\n"
        "build level=1 step=-1 time=0.10 type=BaseTower planet=2 name=X\n"
        "build level=1 step=5 time=0.10 type=BaseTower planet=0 name=X\n"
        "build level=1 step=x time=0.10 type=BaseTower planet=2 name=X\n"
        "build level=2 step=99999999999999999999 time=0.14 type=MageTower planet=1 name=X\n"
        "build level=99999999999999999999 step=7 time=0.14 type=MageTower planet=1 name=X\n"
        "\n"));
    const auto builds = readTrace(in);
    ASSERT_EQ(builds.count(1), 1u);
    ASSERT_EQ(builds.at(1).size(), 1u);
    EXPECT_EQ(builds.at(1)[0].step, 5);
    EXPECT_EQ(builds.at(1)[0].type, "BaseTower");
    EXPECT_EQ(builds.at(1)[0].planet, 1);
    EXPECT_EQ(builds.at(1)[0].planetName, "Grey Planet");
    EXPECT_EQ(builds.count(2), 0u);
}

}  // namespace

namespace {

// The shipped campaign, played as the README's table measures it: each strategy plays the days in
// order at 60 frames a second, one seed per test.
class BalanceCurve : public GameWithDataFixture, public testing::WithParamInterface<unsigned> {
protected:
    BalanceCurve() : GameWithDataFixture(WithoutScreen()) {}

    void SetUp() override
    {
        GameWithDataFixture::SetUp();
        for (int day = 1; day <= LastDay; ++day) {
            const std::string name = "data/levels/lvl" + std::to_string(day) + ".lvl";
            std::filesystem::copy_file(buildPath(name), folder / name);
        }
        game.initWithoutScreen();
    }

    struct Day {
        DayResult result;
        float share = 0.0f;  // of the sun's health left; 0 for a lost day
        float duration = 0.0f;
    };

    // Days 1 to LastDay, at index 1 to LastDay.
    std::vector<Day> campaign(const std::string& strategy, AimMode aim = AimMode::Hold, Difficulty difficulty = Difficulty::Normal,
                              int speed = 1)
    {
        std::vector<Day> days(LastDay + 1);
        DayOptions options;
        options.seed = GetParam();
        options.aim = aim;
        options.difficulty = difficulty;
        options.speed = speed;
        startCampaign();
        for (int day = 1; day <= LastDay; ++day) {
            bool loaded = false;
            const DayResult r = playDay(game, day, *makeStrategy(strategy), loaded, options);
            EXPECT_TRUE(loaded);
            days[day] = {r, r.won ? r.sunHealth / r.maxSunHealth : 0.0f, static_cast<float>(game.level->duration)};
        }
        return days;
    }

    // At 2x and 3x the fade and the pictures move with the game, so the strategy finds each day as
    // far along as at 1x when the screen clears, and the day ends the same, to the line. Before, at
    // 3x the day ran three times as long under the pictures (on day 2 the planner's sun lost 300
    // before a tower could stand). The 1x campaign is the test's own, played anyway.
    void expectTheSameAtTwoAndThreeTimesTheSpeed(const std::string& strategy, const std::vector<Day>& atOneX)
    {
        for (int speed : {2, 3}) {
            const std::vector<Day> fast = campaign(strategy, AimMode::Hold, Difficulty::Normal, speed);
            for (int day = 1; day <= LastDay; ++day)
                EXPECT_EQ(resultLine(fast[day].result), resultLine(atOneX[day].result)) << speed << "x";
        }
    }
};

// A rise of the share of the sun left from one day to the next: the day after was easier.
constexpr float AllowedRise = 0.05f;

TEST_P(BalanceCurve, TheCampaignClimbsForEveryStrategyAndPlaysTheSameAtEverySpeed)
{
#ifdef __SANITIZE_ADDRESS__
    // Three whole campaigns take minutes there; the hand-made days above run the same code.
    GTEST_SKIP() << "too slow under AddressSanitizer";
#endif
    const std::vector<Day> idle = campaign("idle");
    for (const Day& d : idle) {
        if (d.result.level == 0) continue;
        SCOPED_TRACE(resultLine(d.result));
        EXPECT_FALSE(d.result.won);
        EXPECT_LT(d.result.time, 0.85f * d.duration);
    }
    expectTheSameAtTwoAndThreeTimesTheSpeed("idle", idle);

    const std::vector<Day> beginner = campaign("beginner");
    for (int day = 1; day <= LastDay; ++day) {
        SCOPED_TRACE(resultLine(beginner[day].result));
        if (day <= 4) {
            EXPECT_TRUE(beginner[day].result.won);
        }
        if (day >= 2 && day <= 4) {
            EXPECT_LE(beginner[day].share, beginner[day - 1].share + AllowedRise);
        }
        if (day >= 6) {
            EXPECT_LT(beginner[day].share, 0.2f);
        }
    }

    const std::vector<Day> planner = campaign("planner");
    for (int day = 1; day <= LastDay; ++day) {
        SCOPED_TRACE(resultLine(planner[day].result));
        EXPECT_TRUE(planner[day].result.won);
        if (day >= 5) {
            EXPECT_LE(planner[day].share, planner[day - 1].share + AllowedRise);
        }
    }
    EXPECT_LE(planner[LastDay].share, 0.5f);
    expectTheSameAtTwoAndThreeTimesTheSpeed("beginner", beginner);
    expectTheSameAtTwoAndThreeTimesTheSpeed("planner", planner);
    // Every tower type the campaign offers earns its place somewhere in it.
    std::set<std::string> bought;
    for (const Day& d : planner)
        for (const BuildRecord& b : d.result.builds) bought.insert(b.type);
    EXPECT_EQ(bought, (std::set<std::string>{"BaseTower", "MageTower", "SplashTower", "FrostTower", "LaserTower"}));
}

// The difficulties around Normal: on Casual the beginner wins every day; on Veteran the planner
// still does, with less of the sun than on Normal over the campaign, and the beginner falls from
// day 3 on.
TEST_P(BalanceCurve, CasualCarriesTheBeginnerVeteranFellsItFromDayThreeButNotThePlanner)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "too slow under AddressSanitizer";
#endif
    for (const Day& d : campaign("beginner", AimMode::Hold, Difficulty::Casual)) {
        if (d.result.level == 0) continue;
        SCOPED_TRACE(resultLine(d.result));
        EXPECT_TRUE(d.result.won);
    }
    const std::vector<Day> planner = campaign("planner", AimMode::Hold, Difficulty::Veteran);
    const std::vector<Day> normalPlanner = campaign("planner");
    float veteranShares = 0.0f;
    float normalShares = 0.0f;
    for (int day = 1; day <= LastDay; ++day) {
        SCOPED_TRACE(resultLine(planner[day].result));
        EXPECT_TRUE(planner[day].result.won);
        EXPECT_EQ(planner[day].result.record.difficulty, "veteran");
        EXPECT_EQ(planner[day].result.record.outcome, DayRecord::Outcome::Won);
        veteranShares += planner[day].share;
        normalShares += normalPlanner[day].share;
    }
    EXPECT_LT(veteranShares, normalShares);
    const std::vector<Day> beginner = campaign("beginner", AimMode::Hold, Difficulty::Veteran);
    for (int day = 1; day <= LastDay; ++day) {
        SCOPED_TRACE(resultLine(beginner[day].result));
        EXPECT_EQ(beginner[day].result.won, day < 3);
    }
}

// Calling the next group early is a trade: a planner that calls whenever no alien is left wins
// every day sooner and, over the days and its two good aiming modes, keeps about as much sun (a
// seed's caller keeps 0.91 to 1.11 of it, 1.00 over seven seeds); a beginner who calls blindly,
// whenever a group waits, keeps less.
TEST_P(BalanceCurve, CallingEarlyPaysTheIdleCallerAndCostsTheBlindOne)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "too slow under AddressSanitizer";
#endif
    const auto sunOf = [](const std::vector<Day>& days) {
        float sum = 0.0f;
        for (const Day& d : days) sum += d.result.sunHealth;
        return sum;
    };
    float waited = 0.0f, called = 0.0f;
    for (const AimMode aim : {AimMode::Hold, AimMode::StayInRange}) {
        SCOPED_TRACE(aimModeRow(aim).key);
        const std::vector<Day> planner = campaign("planner", aim);
        const std::vector<Day> caller = campaign("planner-calls", aim);
        for (int day = 1; day <= LastDay; ++day) {
            SCOPED_TRACE(resultLine(caller[day].result));
            EXPECT_TRUE(caller[day].result.won);
            EXPECT_GT(caller[day].result.calls, 0);
            EXPECT_LT(caller[day].result.time, planner[day].result.time);
        }
        waited += sunOf(planner);
        called += sunOf(caller);
        if (aim == AimMode::Hold) expectTheSameAtTwoAndThreeTimesTheSpeed("planner-calls", caller);
    }
    EXPECT_GE(called, 0.9f * waited);

    const std::vector<Day> beginner = campaign("beginner");
    const std::vector<Day> blind = campaign("beginner-calls");
    EXPECT_LT(sunOf(blind), sunOf(beginner));
    for (int day = 2; day <= LastDay; ++day) {
        SCOPED_TRACE(resultLine(blind[day].result));
        EXPECT_TRUE(blind[day].share < beginner[day].share || beginner[day].share == 0.0f);
    }
    expectTheSameAtTwoAndThreeTimesTheSpeed("beginner-calls", blind);
}

INSTANTIATE_TEST_SUITE_P(Seeds, BalanceCurve, testing::Values(1u, 2u, 3u));

}  // namespace

namespace {

// The endless night on the shipped last day, each strategy from the night's start, one seed per test.
class EndlessCurve : public GameWithDataFixture, public testing::WithParamInterface<unsigned> {
protected:
    EndlessCurve() : GameWithDataFixture(WithoutScreen()) {}

    void SetUp() override
    {
        GameWithDataFixture::SetUp();
        const std::string name = "data/levels/lvl" + std::to_string(EndlessNight::Day) + ".lvl";
        std::filesystem::copy_file(buildPath(name), folder / name);
        game.initWithoutScreen();
    }

    DayResult night(const char* strategy)
    {
        DayOptions options;
        options.seed = GetParam();
        startCampaign();
        bool loaded = false;
        const DayResult r = playEndlessNight(game, *makeStrategy(strategy), loaded, options);
        EXPECT_TRUE(loaded);
        return r;
    }
};

TEST_P(EndlessCurve, IdleFallsWithinAMinuteTheBeginnerWithinFiveThePlannerAfterTenAndWithinThirty)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "too slow under AddressSanitizer";
#endif
    struct Case {
        const char* strategy;
        float atLeast;
        float below;
    };
    for (const Case& c : {Case{"idle", 0.0f, 60.0f}, Case{"beginner", 0.0f, 300.0f}, Case{"planner", 600.0f, 1800.0f}}) {
        const DayResult r = night(c.strategy);
        SCOPED_TRACE(resultLine(r));
        EXPECT_EQ(resultLine(r).rfind(std::string("autoplay level=endless mode=normal strategy=") + c.strategy + " outcome=lost sun=0/", 0), 0u);
        EXPECT_GE(r.time, c.atLeast);
        EXPECT_LT(r.time, c.below);
        EXPECT_GT(r.total, r.kills);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, EndlessCurve, testing::Values(1u, 2u, 3u));

}  // namespace

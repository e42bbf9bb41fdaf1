// The player's choices while the aliens come, through the game's own update: the undo window of
// a purchase, the next spawn group called early, and where a planet will be when it appears.
#include "game_fixture.h"

#include "combat/tower.h"
#include "world/planet.h"

#include <cmath>
#include <vector>

namespace {

const Vector Far(0.0f, 0.0f, 1000.0f);

class Choices : public GameFixture {
protected:
    Choices() : GameFixture(WithoutScreen()) {}

    // A level with spawn points far out (nothing arrives) and planets of different paces.
    void startWith(std::initializer_list<Wave> waves, int duration = 60)
    {
        Level* level = makeLevel(waves, duration, 1000.0f, 500);
        level->planets.push_back(new Planet(1.0f, 0.3f, 10.0f, Vector(4, 0, 3), "near"));
        level->planets.push_back(new Planet(1.5f, -0.05f, 5.0f, Vector(9, 1, 12), "far"));
        level->header.planetCount = 2;
        start(level);
    }

    void play(float seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) frame();
    }

    std::vector<float> starts() const
    {
        std::vector<float> times;
        for (const SpawnPoint* p : game.level->spawnPoints) times.push_back(p->startTime);
        return times;
    }

    Planet& planet(int i) { return *game.level->planets[static_cast<size_t>(i)]; }
};

}  // namespace

// Demolished within five seconds of play a tower returns its price; after that nothing, as before.
// Paused time does not count.
TEST_F(Choices, ATowerPulledDownWithinFiveSecondsOfPlayReturnsItsPrice)
{
    startWith({});
    struct Case {
        float played;
        int back;
    };
    for (const Case c : {Case{4.9f, 50}, Case{5.1f, 0}}) {
        SCOPED_TRACE(c.played);
        ASSERT_TRUE(game.buy(planet(0), "BaseTower"));
        const int afterBuying = game.balance();
        paused = true;
        play(10.0f);
        paused = false;
        EXPECT_EQ(game.refund(planet(0)).credits, 50) << "a paused game keeps the window open";
        play(c.played);
        const TowerShop::Refund back = game.refund(planet(0));
        EXPECT_EQ(back.credits, c.back);
        if (c.back) {
            EXPECT_NEAR(back.secondsLeft, 5.0f - c.played, 1e-3);
        }
        ASSERT_TRUE(game.demolish(planet(0)));
        EXPECT_EQ(game.balance(), afterBuying + c.back);
    }
    // Only the tower demolish takes counts: an old one under a new one returns nothing.
    ASSERT_TRUE(game.buy(planet(1), "MageTower"));
    play(6.0f);
    ASSERT_TRUE(game.buy(planet(1), "BaseTower"));
    ASSERT_TRUE(game.demolish(planet(1)));
    EXPECT_EQ(game.refund(planet(1)).credits, 0) << "the mage tower stood too long";
}

// An upgrade is undone like a purchase: within five seconds of play it returns its level and its
// price through the ledger; the day's record counts only the upgrades that stayed.
TEST_F(Choices, AnUpgradeUndoneWithinFiveSecondsOfPlayReturnsItsLevelAndPrice)
{
    startWith({});
    ASSERT_TRUE(game.buy(planet(0), "MageTower"));
    play(6.0f);
    const int before = game.balance();
    EXPECT_EQ(game.upgradePrice(planet(0), 0), 180);
    EXPECT_EQ(game.upgradePrice(planet(0), 1), 0) << "an empty slot";
    EXPECT_EQ(game.upgradePrice(planet(0), -1), 0);
    EXPECT_EQ(game.upgradePrice(planet(0), Planet::MaxSlots), 0);
    EXPECT_FALSE(game.upgrade(planet(0), 1));
    struct Case {
        float played;
        int back;
    };
    for (const Case c : {Case{4.9f, 180}, Case{5.1f, 0}}) {
        SCOPED_TRACE(c.played);
        ASSERT_TRUE(game.upgrade(planet(0), 0));
        EXPECT_EQ(game.balance(), before - 180);
        play(c.played);
        EXPECT_EQ(game.refund(planet(0)).credits, c.back);
        ASSERT_TRUE(game.demolish(planet(0)));
        if (c.back) {
            EXPECT_EQ(planet(0).slots[0]->level, 1) << "the undo takes the level back";
            EXPECT_EQ(game.balance(), before);
        } else {
            EXPECT_EQ(planet(0).slots[0], nullptr) << "too late: the tower itself goes, for nothing";
        }
    }
    game.ledger.record(Ledger::Entry::Reward, 1000 - game.balance());
    ASSERT_TRUE(game.buy(planet(1), "BaseTower"));
    ASSERT_TRUE(game.upgrade(planet(1), 0));
    ASSERT_TRUE(game.upgrade(planet(1), 0));
    EXPECT_FALSE(game.upgrade(planet(1), 0)) << "no fourth level";
    EXPECT_EQ(game.balance(), 1000 - 50 - 75 - 125);
    const DayRecord record = game.recordOfDay(DayRecord::Outcome::Won);
    EXPECT_EQ(record.towers.at("BaseTower").upgrades, 2);
    EXPECT_EQ(record.towers.at("MageTower").upgrades, 1) << "one undone, one kept until the tower fell";
    EXPECT_EQ(record.spent - record.refunds, 120 + 180 + 50 + 75 + 125) << "bought, less what the undo gave back";
}

TEST_F(Choices, CallingEarlyMovesTheLaterStartsAndTheDayEndAndPaysForTheSecondsSkipped)
{
    // A group that has begun (0 s), a group of two points (10 s), one at 25 s.
    startWith({{Far, 0.0f, 4.0f, 5, "1"}, {Far, 10.0f, 1.0f, 2, "1"}, {Far, 10.0f, 1.0f, 2, "2"}, {Far, 25.0f, 1.0f, 1, "1"}});
    play(2.0f);
    const float now = game.levelTime;
    const float angles[2] = {planet(0).orbitAngle, planet(1).orbitAngle};
    const Vector where = planet(0).position;
    EXPECT_FLOAT_EQ(game.nextGroupStart(), 10.0f);
    EXPECT_EQ(game.dayEnd(), 60.0f);

    const int credits = game.balance();
    const int bonus = game.callNextGroup();
    const float skipped = 10.0f - now;
    EXPECT_EQ(bonus, static_cast<int>(std::lround(skipped * Game::CallBonusPerSecond)));
    EXPECT_EQ(game.balance(), credits + bonus);
    const std::vector<float> moved = starts();
    EXPECT_EQ(moved[0], 0.0f) << "a group under way keeps its start";
    EXPECT_EQ(moved[1], now);
    EXPECT_EQ(moved[2], now);
    EXPECT_NEAR(moved[3], 25.0f - skipped, 1e-4);
    EXPECT_NEAR(game.dayEnd(), 60.0f - skipped, 1e-4);
    EXPECT_EQ(planet(0).orbitAngle, angles[0]) << "nothing jumps";
    EXPECT_EQ(planet(1).orbitAngle, angles[1]);
    EXPECT_EQ(planet(0).position.x, where.x);

    // The called group appears in the very next step.
    const size_t before = enemies().size();
    frame();
    EXPECT_EQ(enemies().size(), before + 2);

    // The last group: it is the next to watch for until it appears, but a second call skips
    // nothing and pays nothing; once it is out, none is left.
    EXPECT_GT(game.callNextGroup(), 0);
    EXPECT_EQ(game.nextGroupStart(), game.levelTime);
    const int paid = game.balance();
    EXPECT_EQ(game.callNextGroup(), -1);
    EXPECT_EQ(game.balance(), paid);
    frame();
    EXPECT_LT(game.nextGroupStart(), 0.0f);
    // The day does not end in a lull of the group that began first: its fifth alien comes at 16 s.
    EXPECT_GE(game.dayEnd(), 16.0f);
}

// A level file may put a group as far ahead as a float goes; its call pays an hour's worth.
TEST_F(Choices, ACallPaysForAnHourAtMost)
{
    for (const float start : {7200.0f, 3.0e38f}) {
        SCOPED_TRACE(start);
        startWith({{Far, start, 1.0f, 1, "1"}}, 100000);
        const int credits = game.balance();
        EXPECT_EQ(game.callNextGroup(), static_cast<int>(Game::MostSecondsPaid * Game::CallBonusPerSecond));
        EXPECT_EQ(game.balance(), credits + static_cast<int>(Game::MostSecondsPaid * Game::CallBonusPerSecond));
        game.unloadLevel();
    }
}

TEST_F(Choices, NoCallUnderAFadeOrTheHelp)
{
    startWith({{Far, 10.0f, 1.0f, 1, "1"}});
    fadeValue = 100;
    EXPECT_EQ(game.callNextGroup(), -1);
    fadeValue = 0;
    helpVisible = true;
    EXPECT_EQ(game.callNextGroup(), -1);
    helpVisible = false;
    EXPECT_EQ(starts(), std::vector<float>{10.0f});
    EXPECT_EQ(game.balance(), 500);
}

// The ghost stands where the planet is in the step the next group's first alien appears, for
// every pace and direction of orbit, before and after a call.
TEST_F(Choices, ThePredictedPlaceIsWhereThePlanetStandsWhenTheGroupAppears)
{
    startWith({{Far, 0.5f, 1.0f, 1, "1"}, {Far, 7.3f, 1.0f, 1, "1"}, {Far, 30.0f, 1.0f, 1, "1"}});
    play(1.0f);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Vector predicted[2];
        ASSERT_TRUE(game.positionAtNextGroup(planet(0), predicted[0]));
        ASSERT_TRUE(game.positionAtNextGroup(planet(1), predicted[1]));
        const size_t before = enemies().size();
        while (enemies().size() == before) frame();
        for (int i = 0; i < 2; ++i) {
            EXPECT_NEAR(planet(i).position.x, predicted[i].x, 1e-4);
            EXPECT_NEAR(planet(i).position.y, predicted[i].y, 1e-4);
            EXPECT_NEAR(planet(i).position.z, predicted[i].z, 1e-4);
        }
        if (round == 0) {
            play(3.0f);
            game.callNextGroup();  // the group at 30 s now comes at once
        }
    }
    Vector none;
    EXPECT_FALSE(game.positionAtNextGroup(planet(0), none));
}

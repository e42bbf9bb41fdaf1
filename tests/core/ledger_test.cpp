// The credits kept in one ledger: a scripted day of purchases, an undo, a call, kills and a change
// of difficulty, after which the book, the balance the panel shows and the day's record agree.
#include "game_fixture.h"

#include "combat/tower.h"
#include "world/difficulty.h"
#include "world/planet.h"

#include <sstream>

namespace {

const Vector Far(0.0f, 0.0f, 1000.0f);  // nothing from there arrives within the test

class LedgerDay : public GameFixture {
protected:
    LedgerDay() : GameFixture(WithoutScreen()) {}

    // Day 1 from its file as a day starts, the fade over: one group at 0.5 s, one waiting at 30 s,
    // two planets in play and a third the header leaves out.
    void startDay()
    {
        Level* level = makeLevel({{Far, 0.5f, 0.1f, 6, "1"}, {Far, 30.0f, 0.1f, 3, "2"}}, 120, 1000.0f, 500);
        level->planets.push_back(new Planet(1.0f, 0.3f, 10.0f, Vector(4, 0, 3), "Io"));
        level->planets.push_back(new Planet(1.0f, 0.2f, 10.0f, Vector(8, 0, 3), "Ares"));
        level->planets.push_back(new Planet(1.0f, 0.1f, 10.0f, Vector(12, 0, 3), "Kryos"));
        level->header.planetCount = 2;
        writeLevelFile(1, level);
        levelNumber = 1;
        ASSERT_FALSE(game.loadLevel());
        game.startLevel();
        fadeValue = 0;
    }

    void play(float seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) frame();
    }

    Planet& planet(int i) { return *game.level->planets[static_cast<size_t>(i)]; }

    // start + rewards + bonuses - purchases + refunds is the balance, and the record of the day as
    // it stands adds up to it too.
    void expectTheBooksAgree(const char* when)
    {
        SCOPED_TRACE(when);
        using Entry = Ledger::Entry;
        const Ledger& book = game.ledger;
        EXPECT_EQ(book.total(Entry::Start) + book.total(Entry::Reward) + book.total(Entry::Bonus) -
                      book.total(Entry::Purchase) + book.total(Entry::Refund),
                  game.balance());
        EXPECT_EQ(game.recordOfDay(DayRecord::Outcome::Won).creditsLeft(), game.balance());
    }
};

}  // namespace

TEST_F(LedgerDay, APurchaseAnUndoACallAndKillsAllAddUp)
{
    startDay();
    const int start = game.balance();
    ASSERT_EQ(start, 500);
    expectTheBooksAgree("at the start");

    // Bought on each planet in play; the last one undone in time.
    ASSERT_TRUE(game.buy(planet(0), "BaseTower"));
    ASSERT_TRUE(game.buy(planet(1), "MageTower"));
    expectTheBooksAgree("after buying");
    play(1.0f);
    ASSERT_TRUE(game.demolish(planet(1)));
    expectTheBooksAgree("after the undo");
    EXPECT_EQ(game.balance(), start - towerCost("BaseTower"));

    // The group at 30 s called now.
    const int bonus = game.callNextGroup();
    ASSERT_GT(bonus, 0);
    expectTheBooksAgree("after the call");

    // Three aliens shot down; each pays when the game removes it.
    play(1.0f);
    ASSERT_GE(enemies().size(), 3u);
    int paid = 0;
    for (int i = 0; i < 3; ++i) {
        enemies()[static_cast<size_t>(i)]->takeHit(1e9f, Vector(0, 1, 0));
        paid += scaledCredits(enemies()[static_cast<size_t>(i)]->reward, difficultyRow(Difficulty::Normal).rewards);
    }
    play(0.1f);
    EXPECT_EQ(game.kills, 3);
    expectTheBooksAgree("after the kills");

    // Another difficulty changes the start credits and nothing else: the call's bonus stays.
    game.setDifficulty(Difficulty::Veteran);
    const int veteranStart = scaledCredits(500, difficultyRow(Difficulty::Veteran).startCredits);
    expectTheBooksAgree("after the difficulty changed");
    const int veteranPaid = paid;  // the kills were paid at Normal's rate and stay so
    EXPECT_EQ(game.balance(), veteranStart + veteranPaid + bonus - towerCost("BaseTower"));

    const DayRecord record = game.recordOfDay(DayRecord::Outcome::Won);
    EXPECT_EQ(record.startCredits, veteranStart);
    EXPECT_EQ(record.earned, paid);
    EXPECT_EQ(record.bonus, bonus);
    EXPECT_EQ(record.spent, towerCost("BaseTower") + towerCost("MageTower"));
    EXPECT_EQ(record.refunds, towerCost("MageTower"));

    // The undone tower is gone from its type's count and from its planet: no favourite planet
    // names a planet without a tower, and the written record reads back whole.
    EXPECT_EQ(record.towers.at("MageTower").built, 0);
    EXPECT_TRUE(record.towers.at("MageTower").planets.empty());
    EXPECT_EQ(record.towers.at("MageTower").favouritePlanet(), "");
    EXPECT_EQ(record.towers.at("BaseTower").favouritePlanet(), "Io");
    std::stringstream text;
    writeDayRecord(text, record);
    const std::vector<DayRecord> back = readDayRecords(text);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].towers.size(), record.towers.size());
    EXPECT_EQ(back[0].creditsLeft(), game.balance());
}

// A tower on a planet the header leaves out would never age, so its undo would never run out: the
// GUI and the autoplayer's shop are given only the planets in play. A purchase marks the tower in
// the slot the planet built in as paid.
TEST_F(LedgerDay, PlanetsInPlayAndTheSlotAPurchaseFilled)
{
    startDay();
    ASSERT_EQ(game.level->activePlanets().size(), 2u);
    EXPECT_EQ(game.level->activePlanets().back()->name, "Ares");
    // A purchase fills the slot the planet built in, whichever that is.
    ASSERT_TRUE(game.buy(planet(0), "BaseTower"));
    ASSERT_TRUE(game.buy(planet(0), "MageTower"));
    planet(0).removeTower(0);
    ASSERT_TRUE(game.buy(planet(0), "FrostTower"));
    EXPECT_EQ(planet(0).slots[0]->typeName, "FrostTower");
    EXPECT_EQ(planet(0).slots[0]->paid, towerCost("FrostTower"));
    EXPECT_EQ(planet(0).slots[1]->paid, towerCost("MageTower"));
}

// A day's record in its text form (the planner's table the build writes and the game reads), and
// the medals measured against the planner.
#include "world/day_record.h"
#include "world/planner_table.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

DayRecord sampleDay()
{
    DayRecord r;
    r.day = 3;
    r.difficulty = "veteran";
    r.outcome = DayRecord::Outcome::Won;
    r.sunLeft = 1200.0f;
    r.maxSun = 1500.0f;
    r.time = 160.5f;
    r.startCredits = 320;
    r.earned = 1234;
    r.spent = 1500;
    r.bonus = 95;
    r.refunds = 120;
    r.kinds["armoured"] = {2, 1, 200.0f};
    r.kinds["serpent"] = {20, 20, 0.0f};
    r.towers["MageTower"].built = 4;
    r.towers["MageTower"].damage = 5000.5f;
    r.towers["MageTower"].planets = {{"Kryos", 3}, {"Ares", 1}};
    r.towers["BaseTower"].built = 6;
    r.towers["BaseTower"].planets = {{"Sahar Prime", 6}};  // a name with a blank
    r.sunCurve = {1500, 1500, 1300, 1200};
    return r;
}

std::string written(const DayRecord& r)
{
    std::ostringstream out;
    writeDayRecord(out, r);
    return out.str();
}

std::vector<DayRecord> read(const std::string& text)
{
    std::istringstream in(text);
    return readDayRecords(in);
}

TEST(DayRecord, ReadsBackWhatItWrote)
{
    const DayRecord r = sampleDay();
    const std::vector<DayRecord> back = read(written(r) + written(r));
    ASSERT_EQ(back.size(), 2u);
    const DayRecord& b = back[1];
    EXPECT_EQ(b.day, 3);
    EXPECT_EQ(b.difficulty, "veteran");
    EXPECT_EQ(b.outcome, DayRecord::Outcome::Won);
    EXPECT_FLOAT_EQ(b.sunShare(), 0.8f);
    EXPECT_EQ(b.earned, 1234);
    EXPECT_EQ(b.bonus, 95);
    EXPECT_EQ(b.refunds, 120);
    EXPECT_EQ(b.creditsLeft(), 320 + 1234 + 95 - 1500 + 120);
    EXPECT_EQ(b.aliensCame(), 22);
    EXPECT_EQ(b.aliensStopped(), 21);
    EXPECT_FLOAT_EQ(b.kinds.at("armoured").sunLost, 200.0f);
    EXPECT_EQ(b.towers.at("MageTower").built, 4);
    EXPECT_NEAR(b.towers.at("MageTower").damage, 5000.5f, 0.5f);
    // Where most of a type stood is what a report names; the rest is not kept.
    EXPECT_EQ(b.towers.at("MageTower").favouritePlanet(), "Kryos");
    EXPECT_EQ(b.towers.at("BaseTower").favouritePlanet(), "Sahar Prime");
    EXPECT_EQ(b.sunCurve, r.sunCurve);
}

TEST(DayRecord, DamagedTextLeavesOutWhatDoesNotRead)
{
    const std::string good = written(sampleDay());
    struct Case {
        const char* what;
        std::string text;
        size_t records;
    };
    const Case cases[] = {
        {"empty", "", 0},
        {"no end", "day 1 normal won 1 1 1 0 0 0\n", 0},
        {"unknown outcome", "day 1 normal drawn 1 1 1 0 0 0\nend\n", 0},
        {"more sun left than the sun has", "day 1 normal won 5 1 1 0 0 0\nend\n", 0},
        {"negative credits", "day 1 normal won 1 1 1 -5 0 0\nend\n", 0},
        {"day 0", "day 0 normal won 1 1 1 0 0 0\nend\n", 0},
        {"not a number", "day x normal won 1 1 1 0 0 0\nend\n", 0},
        {"infinite sun", "day 1 normal won inf inf 1 0 0 0\nend\n", 0},
        {"lines before a day", "kind caco 1 1 0\nend\n" + good, 1},
        {"a day cut short by the next", "day 1 normal won 1 1 1 0 0 0\n" + good, 1},
        // A won day's share of a sun of 0 counts as 0, and any win would earn every medal against it.
        {"won without a sun", "day 1 normal won 0 0 1 0 0 0\nend\n", 0},
        {"lost without a sun", "day 1 normal lost 0 0 1 0 0 0\nend\n", 1},
        {"an older line without the bonus and the refunds", "day 1 normal won 1 1 1 0 0 0\nend\n", 1},
        {"the bonus without the refunds", "day 1 normal won 1 1 1 0 0 0 5\nend\n", 0},
        {"more refunded than spent", "day 1 normal won 1 1 1 0 0 10 0 20\nend\n", 0},
        {"negative bonus", "day 1 normal won 1 1 1 0 0 0 -5 0\nend\n", 0},
        {"more after the refunds", "day 1 normal won 1 1 1 0 0 0 5 0 x\nend\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(read(c.text).size(), c.records);
    }

    // Damaged lines inside a good record are left out, the rest stays.
    const std::vector<DayRecord> kept = read(
        "day 2 casual lost 0 1500 80 600 10 50\n"
        "kind caco 5 9 0\n"          // more stopped than came
        "kind cube 4 3 nan\n"
        "kind fighter 4 3 16\n"
        "tower BaseTower 2 -1 0\n"   // negative damage
        "tower MageTower 1 70 3 Ares\n"  // more on a planet than built
        "tower LaserTower 1 70 1 Ares\n"
        "curve 1500 900 x\n"
        "end\n");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].kinds.size(), 1u);
    EXPECT_EQ(kept[0].kinds.count("fighter"), 1u);
    EXPECT_EQ(kept[0].towers.size(), 1u);
    EXPECT_EQ(kept[0].towers.count("LaserTower"), 1u);
    EXPECT_TRUE(kept[0].sunCurve.empty());
    EXPECT_EQ(kept[0].sunShare(), 0.0f);  // a lost day keeps no share
}

TEST(Medals, MeasuredAgainstThePlannersShare)
{
    DayRecord planner = sampleDay();  // kept 80 %
    struct Case {
        DayRecord::Outcome outcome;
        float sunLeft;
        bool withPlanner;
        int medals;
    };
    const Case cases[] = {
        {DayRecord::Outcome::Won, 1200, true, 3},   // as well as the planner
        {DayRecord::Outcome::Won, 1500, true, 3},   // better
        {DayRecord::Outcome::Won, 720, true, 2},    // three fifths of its share
        {DayRecord::Outcome::Won, 719, true, 1},
        {DayRecord::Outcome::Won, 1, true, 1},      // any win earns one
        {DayRecord::Outcome::Lost, 0, true, 0},
        {DayRecord::Outcome::Skipped, 1500, true, 0},
        {DayRecord::Outcome::Won, 1500, false, 3},  // without the planner, the full sun
        {DayRecord::Outcome::Won, 1200, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sunLeft);
        DayRecord day = sampleDay();
        day.outcome = c.outcome;
        day.sunLeft = c.sunLeft;
        EXPECT_EQ(medalsFor(day, c.withPlanner ? &planner : nullptr), c.medals);
    }
    // A planner that lost the day leaves every win three medals.
    planner.outcome = DayRecord::Outcome::Lost;
    DayRecord day = sampleDay();
    day.sunLeft = 1;
    EXPECT_EQ(medalsFor(day, &planner), 3);
}

}  // namespace

// The first day's hints as a table of steps: what the player did, how long the hint had shown,
// and which hint shows then.
#include "ui/first_day_hints.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int None = -1;

struct Step {
    PlayerStep reached;
    float seconds;
    int hint;  // index into the table, or None
};

int shownIndex(const FirstDayHints& hints)
{
    const HintRow* row = hints.current();
    return row ? static_cast<int>(row - firstDayHintTable().data()) : None;
}

}  // namespace

TEST(FirstDayHints, EachHintLeavesWhenItsStepIsDoneAndNoneComesBack)
{
    using P = PlayerStep;
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"the way the hints teach it",
         {{P::Nothing, 0, 0}, {P::Nothing, 30, 0}, {P::OpenedBuildWindow, 0, 1}, {P::ChoseAPlanet, 0, 2},
          {P::BuiltATower, 0, 3}, {P::BuiltATower, 20, 3},  // towers fire: until the first kill
          {P::ShotOneDown, 0, 4}, {P::ShotOneDown, 11.9f, 4}, {P::ShotOneDown, 0.2f, None}, {P::ShotOneDown, 50, None}}},
        {"a planet chosen in the view opens the window with it",
         {{P::Nothing, 1, 0}, {P::ChoseAPlanet, 0, 2}}},
        {"built on the planet the window chose",
         {{P::OpenedBuildWindow, 0, 1}, {P::BuiltATower, 0, 3}}},
        {"the window closed again: the first hint does not come back",
         {{P::OpenedBuildWindow, 0, 1}, {P::Nothing, 5, 1}}},
        {"a kill at once: what towers do is still read for six seconds",
         {{P::BuiltATower, 0, 3}, {P::ShotOneDown, 2, 3}, {P::ShotOneDown, 3.9f, 3}, {P::ShotOneDown, 0.2f, 4}}},
        {"time without play (paused) moves nothing",
         {{P::ShotOneDown, 0, 3}, {P::ShotOneDown, 0, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FirstDayHints hints;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            hints.update(c.steps[i].reached, c.steps[i].seconds);
            EXPECT_EQ(shownIndex(hints), c.steps[i].hint) << "step " << i;
        }
    }
}

TEST(FirstDayHints, StoppedHintsNeverShowAgain)
{
    FirstDayHints hints;
    hints.update(PlayerStep::OpenedBuildWindow, 0);
    ASSERT_EQ(shownIndex(hints), 1);
    hints.stop();
    EXPECT_EQ(hints.current(), nullptr);
    hints.update(PlayerStep::Nothing, 100);
    EXPECT_EQ(hints.current(), nullptr);
}

TEST(FirstDayHints, TheTableTeachesTheFirstTowerInOrder)
{
    // Each hint waits for a later step than the one before or for reading time; a hint that
    // waited for an earlier step would flash by unseen.
    const auto table = firstDayHintTable();
    ASSERT_EQ(table.size(), 5u);
    for (std::size_t i = 1; i < table.size(); ++i) {
        EXPECT_TRUE(table[i].endsWith > table[i - 1].endsWith || table[i].leastSeconds > 0) << i;
        EXPECT_GE(table[i].endsWith, table[i - 1].endsWith) << i;
    }
    EXPECT_EQ(table[0].target, HintTarget::TowerPictures);
    EXPECT_EQ(table.back().endsWith, PlayerStep::ShotOneDown);
}

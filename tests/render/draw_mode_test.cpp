/*
 * Checks that DrawMode cycles from 0 through 1 and 2 back to 0 and that its display-list switch
 * flips, using local objects so that the shared instance still holds its starting values when the
 * last test reads them.
 */
#include "render/draw_mode.h"

#include <gtest/gtest.h>

TEST(DrawMode, CyclesThroughTheThreeModesAndRecoversFromAnInvalidOne)
{
    DrawMode mode;
    EXPECT_EQ(mode.cycleMode(), 1);
    EXPECT_EQ(mode.cycleMode(), 2);
    EXPECT_EQ(mode.cycleMode(), 0);

    // 3 is the first value past the valid range 0 to 2, and -1 lies just below it.
    for (int invalid : {3, -1, 42}) {
        mode.mode = invalid;
        testing::internal::CaptureStderr();
        EXPECT_EQ(mode.cycleMode(), 0);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Ungueltiger Zeichenmodus, verwende Immediate Mode\n");
        EXPECT_EQ(mode.mode, 0);
    }
}

TEST(DrawMode, ToggleReturnsThePreviousValue)
{
    DrawMode mode;
    EXPECT_FALSE(mode.toggleDisplayLists());
    EXPECT_TRUE(mode.displayLists);
    EXPECT_TRUE(mode.toggleDisplayLists());
    EXPECT_FALSE(mode.displayLists);
}

TEST(DrawMode, InstanceIsOneSharedSettingStartingAtZero)
{
    DrawMode& first = DrawMode::instance();
    EXPECT_EQ(&first, &DrawMode::instance());
    EXPECT_EQ(first.mode, DrawMode::Immediate);
    EXPECT_FALSE(first.displayLists);
}

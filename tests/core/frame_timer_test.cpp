/*
 * Feeds made-up clock readings to the frame timer: start sets the reference for the next tick and
 * leaves the delta alone, while a tick measures from the previous reading, never below zero.
 */
#include "core/frame_timer.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(FrameTimer, TicksMeasureTheTimeSinceThePreviousTick)
{
    struct Case {
        double start, tick1, tick2, expectedDelta;
    };
    // In the last row the tick at 3.0 falls before the start but still becomes the reference, so
    // 3.5 gives 0.5.
    const Case cases[] = {
        {0.0, 0.5, 0.75, 0.25},
        {10.0, 10.0, 10.02, 0.02},
        {5.0, 6.0, 4.0, 0.0},  // clock ran backwards: no negative delta
        {5.0, 3.0, 3.5, 0.5},
    };
    for (const Case& c : cases) {
        FrameTimer timer;
        timer.start(c.start);
        EXPECT_EQ(timer.delta(), 0.0);
        timer.tick(c.tick1);
        timer.tick(c.tick2);
        EXPECT_NEAR(timer.delta(), c.expectedDelta, 1e-12) << c.start << " " << c.tick1 << " " << c.tick2;
        EXPECT_GE(timer.delta(), 0.0);
        EXPECT_EQ(timer.currentTime, c.tick2);
    }
}

TEST(FrameTimer, StartKeepsTheDeltaOfTheLastTick)
{
    FrameTimer timer;
    timer.tick(0.25);
    timer.start(3.0);
    EXPECT_EQ(timer.delta(), 0.25);
    EXPECT_EQ(timer.lastTime, 3.0);
    EXPECT_EQ(timer.currentTime, 3.0);
}

TEST(FrameTimer, FrameRateIsFiniteEvenForAZeroDelta)
{
    FrameTimer timer;
    timer.start(1.0);
    timer.tick(1.02);
    EXPECT_NEAR(timer.framesPerSecond(), 50.0f, 1e-3);
    // The same time again makes the delta 0, where a plain 1 / delta would be infinite.
    timer.tick(1.02);
    EXPECT_TRUE(std::isfinite(timer.framesPerSecond()));
}

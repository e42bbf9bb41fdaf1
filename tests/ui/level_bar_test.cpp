#include "support/gl_window.h"
#include "support/pixels.h"
#include "ui/level_bar.h"
#include "world/level.h"
#include "world/spawn_point.h"

#include <GL/glew.h>
#include <guichan/opengl/openglgraphics.hpp>
#include <gtest/gtest.h>

#include <array>

namespace {

// A level holding the given waves as (start, interval, count).
struct Wave {
    float start, interval;
    int count;
};

void addWaves(Level& level, std::initializer_list<Wave> waves)
{
    for (const Wave& w : waves) {
        auto* point = new SpawnPoint();
        point->startTime = w.start;
        point->interval = w.interval;
        point->count = w.count;
        level.spawnPoints.push_back(point);
    }
    level.header.spawnPointCount = static_cast<int>(level.spawnPoints.size());
}

// Draws the bar over black through the widget library's OpenGL graphics.
void drawOnBlack(const LevelBar& bar)
{
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    gcn::OpenGLGraphics graphics(1024, 768);
    bar.draw(graphics);
    glFinish();
}


// Layers drawn with alpha 100 of 255 over black, bottom layer first, each blended over the last.
Rgb layered(std::initializer_list<Rgb> layers)
{
    std::array<double, 3> result = {0, 0, 0};
    for (const Rgb& layer : layers) {
        for (int i = 0; i < 3; ++i) result[i] = layer[i] * 100.0 / 255.0 + result[i] * 155.0 / 255.0;
    }
    return {int(result[0] + 0.5), int(result[1] + 0.5), int(result[2] + 0.5)};
}

void expectColour(const Rgb& actual, const Rgb& expected, const char* where)
{
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 2) << where;
}

const Rgb frame = {10, 10, 10};
const Rgb whiteLayer = {255, 255, 255};
const Rgb greyLayer = {100, 100, 100};
const Rgb waitingLayer = {150, 150, 255};
const Rgb startedLayer = {200, 200, 180};

}  // namespace

TEST(LevelBar, LengthEndsTwoSecondsAfterTheLastEnemyOfTheLongestWave)
{
    struct Case {
        std::initializer_list<Wave> waves;
        float totalTime;
        std::vector<float> marks;
    };
    const Case cases[] = {
        {{{10, 2, 5}}, 20.0f, {10}},
        {{}, 2.0f, {}},
        {{{0, 1, 3}, {5, 0.5f, 100}, {30, 1, 1}}, 56.5f, {0, 5, 30}},
    };
    for (const Case& c : cases) {
        Level level;
        addWaves(level, c.waves);
        const LevelBar bar(level);
        EXPECT_FLOAT_EQ(bar.totalTime, c.totalTime);
        EXPECT_EQ(bar.waveStartTimes, c.marks);
        EXPECT_EQ(bar.shownTime, 0.0f);
    }
}

TEST(LevelBar, ShownTimeStopsAtTheEnd)
{
    Level level;
    addWaves(level, {{10, 2, 5}});
    LevelBar bar(level);
    bar.update(7.5f);
    EXPECT_EQ(bar.shownTime, 7.5f);
    bar.update(100.0f);
    EXPECT_EQ(bar.shownTime, 20.0f);
}

TEST(LevelBar, DrawsElapsedWhiteRemainingGreyAndWaveMarksByState)
{
    GlWindow window;
    ASSERT_TRUE(window.isOpen());
    Level level;
    addWaves(level, {{0, 1, 11}, {6, 1, 5}});  // the last at 10 s, 12 s long: marks at 0 and 402 pixels in
    LevelBar bar(level);

    // At time 0 everything is still ahead, the mark at 0 s included (the test is strictly later).
    drawOnBlack(bar);
    expectColour(screenPixel(10, 750), layered({frame, greyLayer, waitingLayer}), "mark at 0 s");
    expectColour(screenPixel(10 + 402, 750), layered({frame, greyLayer, waitingLayer}), "mark at 6 s");
    expectColour(screenPixel(300, 750), layered({frame, greyLayer}), "remaining");
    expectColour(screenPixel(300, 730), {0, 0, 0}, "above the bar");

    bar.update(9.0f);  // three quarters: white up to x = 613
    drawOnBlack(bar);
    expectColour(screenPixel(10, 750), layered({frame, whiteLayer, startedLayer}), "started mark at 0 s");
    expectColour(screenPixel(10 + 402, 750), layered({frame, whiteLayer, startedLayer}), "started mark at 6 s");
    expectColour(screenPixel(300, 750), layered({frame, whiteLayer}), "elapsed");
    expectColour(screenPixel(700, 750), layered({frame, greyLayer}), "remaining");
}

// The next group's mark rises above the bar in its own bright colour, and a click on it, or a few
// pixels beside it, is a click on that mark; with no group waiting there is none.
TEST(LevelBar, TheNextGroupsMarkStandsOutAndTakesClicks)
{
    GlWindow window;
    ASSERT_TRUE(window.isOpen());
    Level level;
    addWaves(level, {{0, 1, 11}, {6, 1, 5}});  // marks at 0 and 402 pixels in
    LevelBar bar(level);
    bar.update(2.0f, 6.0f);

    drawOnBlack(bar);
    const Rgb above = screenPixel(10 + 402, 739);
    EXPECT_GT(above[0], 200) << "the mark rises above the bar";
    EXPECT_GT(above[1], 170);
    EXPECT_LT(above[2], 100);
    expectColour(screenPixel(10, 739), {0, 0, 0}, "the started mark stays in the bar");

    struct Case {
        int x, y;
        bool hit;
    };
    for (const Case c : {Case{412, 750, true}, Case{418, 737, true}, Case{406, 758, true}, Case{419, 750, false},
                         Case{412, 730, false}, Case{412, 760, false}, Case{10, 750, false}}) {
        EXPECT_EQ(bar.nextMarkHit(c.x, c.y), c.hit) << c.x << ", " << c.y;
    }
    bar.update(7.0f);
    EXPECT_FALSE(bar.nextMarkHit(412, 750)) << "no group waits";
}

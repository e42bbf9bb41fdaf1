/*
 * Maps the day's schedule onto a horizontal bar and paints how much of it has run, where the waves
 * start and which group comes next. The constructor copies the start times and fixes the length;
 * update then stores the current time and the next group's start for draw and nextMarkHit to read.
 * Both place that mark through markX, so the click area stays on what is painted.
 */
#include "ui/level_bar.h"

#include "world/level.h"
#include "world/spawn_point.h"

#include <guichan/color.hpp>
#include <guichan/graphics.hpp>
#include <guichan/rectangle.hpp>

#include <cstdlib>

namespace {
// The bar's place on the 1024 x 768 screen, and its see-through colours.
constexpr int barLeft = 10;
constexpr int barTop = 742;
constexpr int barWidth = 804;
constexpr int barHeight = 16;
const gcn::Color frameColour(10, 10, 10, 100);
const gcn::Color elapsedColour(255, 255, 255, 100);
const gcn::Color remainingColour(100, 100, 100, 100);
const gcn::Color startedWaveColour(200, 200, 180, 100);
const gcn::Color waitingWaveColour(150, 150, 255, 100);
const gcn::Color nextGroupColour(255, 220, 60, 230);
// The next group's mark rises above the bar and is wider, and a click a little beside it counts.
constexpr int NextMarkRise = 5;
constexpr int NextMarkWidth = 5;
constexpr int NextMarkReach = 6;

// A start at 30 of 120 seconds gives 0.25 * 804 + 10 = 211. Nothing is clamped, and totalTime must
// not be zero.
int markX(float start, float totalTime) { return static_cast<int>(start / totalTime * barWidth + barLeft); }
}  // namespace

LevelBar::LevelBar(const Level& level)
{
    // The bar ends where the day's schedule ends: at the last alien of the spawn points in play.
    for (const SpawnPoint* point : level.activeSpawnPoints()) waveStartTimes.push_back(point->startTime);
    totalTime = level.lastAppearance() + 2.0f;
}

void LevelBar::update(float time, float nextGroup)
{
    shownTime = time;
    if (time > totalTime) shownTime = totalTime;
    nextGroupStart = nextGroup;
}

bool LevelBar::nextMarkHit(int x, int y) const
{
    // Heights from 736 to 758 count, one pixel more than the raised mark at the top; a mark at x
    // 211 then takes clicks from 205 to 217.
    if (nextGroupStart < 0.0f || y < barTop - NextMarkRise - 1 || y > barTop + barHeight) return false;
    return std::abs(x - markX(nextGroupStart, totalTime)) <= NextMarkReach;
}

void LevelBar::draw(gcn::Graphics& graphics) const
{
    graphics._beginDraw();
    const float f = shownTime / totalTime;

    graphics.setColor(frameColour);
    graphics.fillRectangle(gcn::Rectangle(barLeft - 1, barTop - 1, barWidth + 1, barHeight + 2));
    graphics.setColor(elapsedColour);
    graphics.fillRectangle(gcn::Rectangle(barLeft, barTop, static_cast<int>(f * barWidth), barHeight));
    graphics.setColor(remainingColour);
    // Both widths are cut to whole pixels, so together they can fall one short of 804: at f = 0.3
    // they are 241 and 562.
    graphics.fillRectangle(gcn::Rectangle(static_cast<int>(f * barWidth + barLeft), barTop,
                                          static_cast<int>((1.0f - f) * barWidth), barHeight));
    for (const float start : waveStartTimes) {
        const float c = start / totalTime;
        // A wave whose start equals the shown time still has the waiting colour.
        graphics.setColor(f > c ? startedWaveColour : waitingWaveColour);
        graphics.fillRectangle(gcn::Rectangle(static_cast<int>(c * barWidth + barLeft - 1), barTop, 3, barHeight));
    }
    if (nextGroupStart >= 0.0f) {
        graphics.setColor(nextGroupColour);
        // Painted last, over the group's ordinary mark; at x 211 it covers 209 to 213.
        graphics.fillRectangle(gcn::Rectangle(markX(nextGroupStart, totalTime) - NextMarkWidth / 2, barTop - NextMarkRise,
                                              NextMarkWidth, barHeight + NextMarkRise));
    }
    graphics._endDraw();
}

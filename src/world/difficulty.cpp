#include "world/difficulty.h"

#include "language/language.h"
#include "platform/frame_input.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::array<DayFactors, LastDay> everyDay(DayFactors factors)
{
    std::array<DayFactors, LastDay> days{};
    days.fill(factors);
    return days;
}

// Measured with the autoplayer over every day (README, Balance). On Casual the beginner wins every
// day: it fills every slot by day 8, so only weaker aliens carry it through.
//
// On Veteran the planner must still win every day and the beginner lose from day 3. Tougher aliens
// alone do not part them: both let about as many through. What parts them is what each lets
// through: the planner very little on days 3 to 5, the beginner a steady trickle. So on those days
// an alien that reaches the sun hits it several times as hard, while tougher aliens make the planner
// let a few through too. On days 7 and 8 the planner holds by a few tenths of the sun on Normal
// (2 % tougher aliens already cost it a day for some seed), and the beginner falls there anyway:
// those days stay as written.
constexpr std::array<DayFactors, LastDay> veteranDays = {{
    // health  sun damage
    {1.00f, 1.0f},  // day 1: the planner lets nothing through however tough the aliens
    {1.60f, 1.0f},  // day 2: the planner too loses some sun; the beginner still wins
    {1.55f, 8.0f},  // days 3 to 5: the beginner falls, the planner holds
    {1.30f, 6.0f},
    {1.28f, 8.0f},
    {1.00f, 2.0f},  // day 6: the beginner already falls on Normal for some seeds
    {1.00f, 1.0f},  // days 7 and 8: the planner's edge
    {1.00f, 1.0f},
}};

const DifficultyRow difficulties[] = {
    // difficulty            name       caption           key  credits rewards days
    {Difficulty::Casual,  "casual",  N_("Entspannt"), '1', 1.50f, 1.30f, everyDay({0.40f, 1.0f})},
    {Difficulty::Normal,  "normal",  N_("Normal"),    '2', 1.00f, 1.00f, everyDay({1.00f, 1.0f})},
    {Difficulty::Veteran, "veteran", N_("Veteran"),   '3', 0.90f, 1.00f, veteranDays},
};

}  // namespace

std::span<const DifficultyRow> difficultyTable() { return difficulties; }

const DifficultyRow& difficultyRow(Difficulty difficulty)
{
    return *std::find_if(std::begin(difficulties), std::end(difficulties),
                         [difficulty](const DifficultyRow& row) { return row.difficulty == difficulty; });
}

const DifficultyRow* findDifficulty(const std::string& name)
{
    const auto row = std::find_if(std::begin(difficulties), std::end(difficulties),
                                  [&name](const DifficultyRow& r) { return name == r.name; });
    return row == std::end(difficulties) ? nullptr : row;
}

const DifficultyRow* pressedDifficulty(const FrameInput& input)
{
    const auto row = std::find_if(std::begin(difficulties), std::end(difficulties),
                                  [&input](const DifficultyRow& r) { return input.pressed(r.key); });
    return row == std::end(difficulties) ? nullptr : row;
}

const DayFactors& dayFactors(const DifficultyRow& row, int day)
{
    return row.days[static_cast<size_t>(std::clamp(day, 1, LastDay) - 1)];
}

int scaledCredits(int credits, float factor) { return static_cast<int>(std::lround(static_cast<float>(credits) * factor)); }

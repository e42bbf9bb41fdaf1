#include "world/difficulty.h"

#include "language/language.h"

#include <algorithm>
#include <cmath>

namespace {

// Measured with the autoplayer over every day (README, Balance). On Casual the beginner wins every
// day: it fills every slot by day 8, so only weaker aliens carry it through. On Veteran the
// planner must still win every day, and it holds days 7 and 8 on Normal by a few tenths of the sun
// for some seeds: 2 % more alien health or 3 % smaller rewards already cost it one of them for
// some seed. So Veteran asks for little: a tenth less start credits, which the planner survives on
// every seed measured.
const DifficultyRow difficulties[] = {
    // difficulty            name       caption                 key  health credits rewards
    {Difficulty::Casual,  "casual",  N_("Entspannt"), '1', 0.40f, 1.50f,  1.30f},
    {Difficulty::Normal,  "normal",  N_("Normal"),    '2', 1.00f, 1.00f,  1.00f},
    {Difficulty::Veteran, "veteran", N_("Veteran"),   '3', 1.00f, 0.90f,  1.00f},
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

const DifficultyRow* difficultyForKey(int key)
{
    const auto row = std::find_if(std::begin(difficulties), std::end(difficulties),
                                  [key](const DifficultyRow& r) { return key == r.key; });
    return row == std::end(difficulties) ? nullptr : row;
}

int scaledCredits(int credits, float factor) { return static_cast<int>(std::lround(static_cast<float>(credits) * factor)); }

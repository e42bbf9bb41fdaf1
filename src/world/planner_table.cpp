/*
 * Gathers recorded planner days from the per-difficulty files into one flat list, looks them up by
 * linear search, and rates a finished day's sun share against the record found.
 */
#include "world/planner_table.h"

#include "world/difficulty.h"

#include <fstream>

namespace {

// A hair of slack, so a share equal to the planner's in whole health points is not lost to rounding.
constexpr float ShareSlack = 1e-4f;
constexpr float TwoMedalShare = 0.6f;

}  // namespace

std::string PlannerTable::fileName(const std::string& folder, const std::string& difficulty)
{
    return folder + "/planner-" + difficulty + ".txt";
}

void PlannerTable::load(const std::string& folder)
{
    // A reload replaces the whole table, so pointers returned by an earlier find must not be kept
    // across it.
    records.clear();
    for (const DifficultyRow& row : difficultyTable()) {
        std::ifstream in(fileName(folder, row.name));
        if (!in) continue;
        for (DayRecord& record : readDayRecords(in))
            if (record.difficulty == row.name) records.push_back(std::move(record));
    }
}

const DayRecord* PlannerTable::find(int day, const std::string& difficulty) const
{
    // If a day and difficulty occur twice, the one loaded first wins.
    for (const DayRecord& record : records)
        if (record.day == day && record.difficulty == difficulty) return &record;
    return nullptr;
}

int medalsFor(const DayRecord& day, const DayRecord* planner)
{
    if (day.outcome != DayRecord::Outcome::Won) return 0;
    // With a planner share of 0.5, a won day earns three medals from about 0.5, two from about 0.3
    // and one below that.
    const float best = planner ? planner->sunShare() : 1.0f;
    const float share = day.sunShare();
    if (share + ShareSlack >= best) return PlannerTable::MaxMedals;
    if (share + ShareSlack >= TwoMedalShare * best) return 2;
    return 1;
}

#pragma once

#include "world/day_record.h"

#include <string>
#include <vector>

// The autoplayer's planner on every day and difficulty, as the build recorded it by playing them
// (data/autoplay/planner-<difficulty>.txt): what a report sets beside the player's day, and what
// the medals are measured against. A missing or damaged file leaves its days without the planner.
class PlannerTable {
public:
    static constexpr int MaxMedals = 3;

    // Reads the table of every difficulty from the data folder; what does not read is left out.
    void load(const std::string& folder = "data/autoplay");
    // The file of one difficulty, as the build names it.
    static std::string fileName(const std::string& folder, const std::string& difficulty);

    // The planner's record of that day and difficulty; null when the table has none.
    const DayRecord* find(int day, const std::string& difficulty) const;

    std::vector<DayRecord> records;
};

// Medals for a day: none unless it was won; three for keeping as large a share of the sun as the
// planner kept that day at that difficulty, two for at least three fifths of its share, else one.
// Without the planner's record the full sun earns three.
int medalsFor(const DayRecord& day, const DayRecord* planner);

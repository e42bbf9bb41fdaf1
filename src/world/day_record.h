#pragma once

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

// What happened on one day: the aliens of each kind that came and were stopped, the sun's health
// second by second, the credits, and the towers bought of each type with the damage they did. The
// game keeps one for the player's day; the build keeps one per day and difficulty for the
// autoplayer's planner (data/autoplay/), so a report can set the two side by side and medals can be
// measured against the planner.
struct DayRecord {
    enum class Outcome { Won, Lost, Skipped };

    struct KindTally {
        int came = 0;          // shot down, arrived, or still flying when the day ended
        int stopped = 0;       // shot down
        float sunLost = 0.0f;  // what those that arrived took off the sun
    };
    struct TowerTally {
        int built = 0;
        int upgrades = 0;                    // levels bought for towers of the type
        float damage = 0.0f;                 // taken off aliens by every tower of the type
        std::map<std::string, int> planets;  // planet name: towers of the type bought there
        // The planet with the most of them, empty when none was bought.
        std::string favouritePlanet() const;
    };

    int day = 0;
    std::string difficulty = "normal";       // DifficultyRow::name
    Outcome outcome = Outcome::Lost;
    float sunLeft = 0.0f;                    // never below 0
    float maxSun = 0.0f;
    float time = 0.0f;                       // level time when the day ended
    int startCredits = 0;
    // The day's ledger (world/ledger.h) as it closed: start + earned + bonus - spent + refunds are
    // the credits left.
    int earned = 0;                          // paid for aliens shot down
    int spent = 0;                           // every purchase, undone ones included
    int bonus = 0;                           // paid for groups called early
    int refunds = 0;                         // given back for purchases undone
    std::map<std::string, KindTally> kinds;  // by enemyKind
    std::map<std::string, TowerTally> towers;  // by tower type name
    std::vector<float> sunCurve;             // the sun's health at the start of each second of the day

    // The share of the sun's health kept on a won day, 0 to 1; 0 for a day not won.
    float sunShare() const;
    int aliensCame() const;
    int aliensStopped() const;
    int creditsLeft() const { return startCredits + earned + bonus - spent + refunds; }
};

const char* outcomeName(DayRecord::Outcome outcome);  // "won", "lost", "skipped"

// The record as text lines, which readDayRecords reads back: a "day" line, then "kind", "tower"
// and "curve" lines, and "end". The day line ends with the bonus and the refunds; a day line
// without them (an older record) reads as a day with neither.
void writeDayRecord(std::ostream& out, const DayRecord& record);
// Every whole, well-formed record of the text. A line that does not read is skipped; a record
// with a damaged "day" line or without its "end" is dropped. Numbers out of their range count as
// damage, so a record read is safe to draw; so does a won day without a sun to keep (its share
// would be 0 of 0, and any win would beat it).
std::vector<DayRecord> readDayRecords(std::istream& in);

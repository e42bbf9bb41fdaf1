/*
 * Writes day records as text blocks running from "day" to "end", reads them back, and derives
 * totals and shares from a record. The reader keeps one record open, passes each line to the
 * parser for its first word, and hands the record over only at "end". Writer and parsers share no
 * format description, so a field added or moved in one must change in the other.
 */
#include "world/day_record.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

namespace {

// Beyond these a record is damaged: no day of ours comes near them.
constexpr int MaxCount = 1000000;
constexpr float MaxAmount = 1e9f;
constexpr std::size_t MaxCurveLength = 100000;

bool sane(float value) { return std::isfinite(value) && value >= 0.0f && value <= MaxAmount; }
bool sane(int value) { return value >= 0 && value <= MaxCount; }

// Compares against outcomeName, so the words read are the words written. An outcome absent from
// this list would make its records unreadable.
bool readOutcome(const std::string& word, DayRecord::Outcome& outcome)
{
    for (DayRecord::Outcome o : {DayRecord::Outcome::Won, DayRecord::Outcome::Lost, DayRecord::Outcome::Skipped}) {
        if (word == outcomeName(o)) {
            outcome = o;
            return true;
        }
    }
    return false;
}

bool readDayLine(std::istringstream& fields, DayRecord& r)
{
    std::string outcome;
    if (!(fields >> r.day >> r.difficulty >> outcome >> r.sunLeft >> r.maxSun >> r.time >> r.startCredits >> r.earned >>
          r.spent))
        return false;
    // The ledger's other two entries, where the line has them.
    if (!(fields >> r.bonus)) {
        // Running out of text here means the line ends after the spent credits, which is allowed;
        // a word that is no number fails before the end and spoils the line.
        if (!fields.eof()) return false;
        r.bonus = 0;
    } else if (!(fields >> r.refunds) || !(fields >> std::ws).eof()) {
        return false;
    }
    return readOutcome(outcome, r.outcome) && r.day >= 1 && r.day <= MaxCount && sane(r.sunLeft) && sane(r.maxSun) &&
           r.sunLeft <= r.maxSun && (r.outcome != DayRecord::Outcome::Won || r.maxSun > 0.0f) && sane(r.time) &&
           sane(r.startCredits) && sane(r.earned) && sane(r.spent) && sane(r.bonus) && sane(r.refunds) &&
           r.refunds <= r.spent;
}

bool readKindLine(std::istringstream& fields, DayRecord& r)
{
    std::string kind;
    // Filled apart and stored only after the checks, so a damaged line leaves the record as it
    // was. A kind named twice keeps its last line.
    DayRecord::KindTally t;
    if (!(fields >> kind >> t.came >> t.stopped >> t.sunLost)) return false;
    if (!sane(t.came) || !sane(t.stopped) || t.stopped > t.came || !sane(t.sunLost)) return false;
    r.kinds[kind] = t;
    return true;
}

bool readTowerLine(std::istringstream& fields, DayRecord& r)
{
    std::string type, planet;
    DayRecord::TowerTally t;
    int onPlanet = 0;
    if (!(fields >> type >> t.built >> t.damage >> onPlanet)) return false;
    // The planet comes last and takes the rest of the line because its name may hold spaces:
    // "BaseTower 3 310.5 2 Grey Planet" gives 3 built, 2 of them on "Grey Planet".
    std::getline(fields >> std::ws, planet);
    if (!sane(t.built) || !sane(t.damage) || !sane(onPlanet) || onPlanet > t.built) return false;
    if (onPlanet > 0 && !planet.empty()) t.planets[planet] = onPlanet;
    r.towers[type] = t;
    return true;
}

bool readCurveLine(std::istringstream& fields, DayRecord& r)
{
    std::vector<float> curve;
    float health = 0.0f;
    while (fields >> health) {
        if (!sane(health) || curve.size() >= MaxCurveLength) return false;
        curve.push_back(health);
    }
    // The loop also stops at a word that is no number. Only reaching the end proves the whole
    // curve was read, so "90 80 x" is refused while an empty curve passes.
    if (!fields.eof()) return false;
    r.sunCurve = std::move(curve);
    return true;
}

}  // namespace

std::string DayRecord::TowerTally::favouritePlanet() const
{
    // On a tie the first name in map order wins: with 2 on "Erde" and 2 on "Neptun" it is "Erde".
    const auto most = std::max_element(planets.begin(), planets.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    return most == planets.end() ? std::string() : most->first;
}

float DayRecord::sunShare() const
{
    // The maxSun test guards the division for records that never went through the reader's checks.
    if (outcome != Outcome::Won || maxSun <= 0.0f) return 0.0f;
    return std::clamp(sunLeft / maxSun, 0.0f, 1.0f);
}

int DayRecord::aliensCame() const
{
    int sum = 0;
    for (const auto& [kind, tally] : kinds) sum += tally.came;
    return sum;
}

int DayRecord::aliensStopped() const
{
    int sum = 0;
    for (const auto& [kind, tally] : kinds) sum += tally.stopped;
    return sum;
}

const char* outcomeName(DayRecord::Outcome outcome)
{
    switch (outcome) {
    case DayRecord::Outcome::Won: return "won";
    case DayRecord::Outcome::Skipped: return "skipped";
    case DayRecord::Outcome::Lost: break;
    }
    return "lost";
}

void writeDayRecord(std::ostream& out, const DayRecord& r)
{
    // Difficulty, kind and tower type are read back as single words, so a space in one would shift
    // every field after it. Floats go out at the stream's precision, by default six digits:
    // 1234.567 returns as 1234.57.
    out << "day " << r.day << ' ' << r.difficulty << ' ' << outcomeName(r.outcome) << ' ' << r.sunLeft << ' ' << r.maxSun
        << ' ' << r.time << ' ' << r.startCredits << ' ' << r.earned << ' ' << r.spent << ' ' << r.bonus << ' '
        << r.refunds << '\n';
    for (const auto& [kind, t] : r.kinds) out << "kind " << kind << ' ' << t.came << ' ' << t.stopped << ' ' << t.sunLost << '\n';
    for (const auto& [type, t] : r.towers) {
        // Only the favourite planet is written, so a record read back knows at most one planet per
        // tower type.
        const std::string planet = t.favouritePlanet();
        out << "tower " << type << ' ' << t.built << ' ' << t.damage << ' ' << (planet.empty() ? 0 : t.planets.at(planet));
        if (!planet.empty()) out << ' ' << planet;
        out << '\n';
    }
    out << "curve";
    for (float health : r.sunCurve) out << ' ' << health;
    out << "\nend\n";
}

std::vector<DayRecord> readDayRecords(std::istream& in)
{
    std::vector<DayRecord> records;
    DayRecord record;
    bool open = false;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string word;
        fields >> word;
        if (word == "day") {
            record = DayRecord();
            // A new "day" discards a record still open. If this line is damaged, open stays false
            // and the lines below are passed over until the next good "day".
            open = readDayLine(fields, record);
        } else if (!open) {
            continue;
        } else if (word == "end") {
            records.push_back(std::move(record));
            open = false;
        } else if (word == "kind") {
            readKindLine(fields, record);
        } else if (word == "tower") {
            readTowerLine(fields, record);
        } else if (word == "curve") {
            readCurveLine(fields, record);
        }
    }
    return records;
}

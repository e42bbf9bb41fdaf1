/*
 * Keeps the running record of one day: purchases, upgrades, finished enemies and samples of the
 * sun's health are added as they happen. start wipes the record, so it comes before all other
 * calls. close works on a copy, adding the ledger's totals and whatever still stands or flies, and
 * leaves the running record untouched.
 */
#include "core/day_tally.h"

#include "combat/tower.h"
#include "world/enemy.h"
#include "world/level.h"
#include "world/planet.h"

#include <algorithm>

void DayTally::start(int day, const std::string& difficulty, const Level& level)
{
    record = DayRecord();
    record.day = day;
    record.difficulty = difficulty;
    record.maxSun = level.maxSunHealth;
    record.sunCurve.push_back(level.maxSunHealth);
}

// Everything tallied so far is kept; only the difficulty changes.
void DayTally::restart(const std::string& difficulty) { record.difficulty = difficulty; }

void DayTally::bought(const std::string& towerType, const Planet& planet)
{
    DayRecord::TowerTally& tally = record.towers[towerType];
    ++tally.built;
    ++tally.planets[planet.name];
}

void DayTally::upgraded(const Tower& tower, bool undone)
{
    record.towers[tower.typeName].upgrades += undone ? -1 : 1;
}

// Reads the tower's damage, so it must run before the tower is deleted. That damage counts even
// for an undone purchase, but only an undo lowers the built count: of two towers, selling one
// leaves 2, undoing one leaves 1.
void DayTally::demolishing(const Tower& tower, const Planet& planet, bool undone)
{
    DayRecord::TowerTally& tally = record.towers[tower.typeName];
    tally.damage += tower.damageDealt;
    if (!undone) return;
    tally.built = std::max(0, tally.built - 1);
    // The favourite planet and the record's tower lines count only towers that were built.
    const auto onPlanet = tally.planets.find(planet.name);
    if (onPlanet != tally.planets.end() && --onPlanet->second <= 0) tally.planets.erase(onPlanet);
}

void DayTally::finished(const Enemy& enemy, float sunDamage)
{
    const char* kind = enemyKind(enemy.typeKey.c_str());
    if (!kind) return;
    DayRecord::KindTally& tally = record.kinds[kind];
    ++tally.came;
    if (enemy.killed) {
        ++tally.stopped;
    } else {
        tally.sunLost += sunDamage;
    }
}

// Step 0 would be sampled too, since 0 divides evenly.
void DayTally::stepped(int levelSteps, float sunHealth)
{
    if (levelSteps % StepsPerSample == 0) record.sunCurve.push_back(std::max(0.0f, sunHealth));
}

DayRecord DayTally::close(DayRecord::Outcome outcome, float sunHealth, float levelTime, const Level& level,
                          const std::vector<Enemy*>& flying, const Ledger& ledger) const
{
    DayRecord closed = record;
    closed.startCredits = ledger.total(Ledger::Entry::Start);
    closed.earned = ledger.total(Ledger::Entry::Reward);
    closed.bonus = ledger.total(Ledger::Entry::Bonus);
    closed.spent = ledger.total(Ledger::Entry::Purchase);
    closed.refunds = ledger.total(Ledger::Entry::Refund);
    closed.outcome = outcome;
    closed.sunLeft = std::clamp(sunHealth, 0.0f, closed.maxSun);
    closed.time = levelTime;
    closed.sunCurve.push_back(closed.sunLeft);
    // Demolished towers have already added their damage, so only standing ones are added here: 300
    // recorded earlier plus 120 standing gives 420.
    for (const Planet* planet : level.planets)
        for (const Tower* tower : planet->slots)
            if (tower) closed.towers[tower->typeName].damage += tower->damageDealt;
    // These must not have gone through finished already, or they would count twice as having come.
    for (const Enemy* enemy : flying) {
        const char* kind = enemyKind(enemy->typeKey.c_str());
        if (!kind) continue;
        ++closed.kinds[kind].came;
        if (enemy->finished && enemy->killed) ++closed.kinds[kind].stopped;
    }
    return closed;
}

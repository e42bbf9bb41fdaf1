#include "core/day_tally.h"

#include "combat/tower.h"
#include "world/enemy.h"
#include "world/level.h"
#include "world/planet.h"

#include <algorithm>

void DayTally::start(int day, const std::string& difficulty, const Level& level, int startCredits)
{
    record = DayRecord();
    record.day = day;
    record.difficulty = difficulty;
    record.maxSun = level.maxSunHealth;
    record.startCredits = startCredits;
    record.sunCurve.push_back(level.maxSunHealth);
}

void DayTally::restart(const std::string& difficulty, int startCredits)
{
    record.difficulty = difficulty;
    record.startCredits = startCredits;
}

void DayTally::bought(const std::string& towerType, const Planet& planet, int price)
{
    DayRecord::TowerTally& tally = record.towers[towerType];
    ++tally.built;
    ++tally.planets[planet.name];
    record.spent += price;
}

void DayTally::upgraded(const Tower& tower, int price)
{
    DayRecord::TowerTally& tally = record.towers[tower.typeName];
    tally.upgrades += price < 0 ? -1 : 1;
    record.spent += price;
}

void DayTally::demolishing(const Tower& tower, int refunded)
{
    DayRecord::TowerTally& tally = record.towers[tower.typeName];
    tally.damage += tower.damageDealt;
    if (refunded <= 0) return;
    record.spent -= refunded;
    tally.built = std::max(0, tally.built - 1);
}

void DayTally::finished(const Enemy& enemy, int reward, float sunDamage)
{
    const char* kind = enemyKind(enemy.typeKey.c_str());
    if (!kind) return;
    DayRecord::KindTally& tally = record.kinds[kind];
    ++tally.came;
    if (enemy.killed) {
        ++tally.stopped;
        record.earned += reward;
    } else {
        tally.sunLost += sunDamage;
    }
}

void DayTally::stepped(int levelSteps, float sunHealth)
{
    if (levelSteps % StepsPerSample == 0) record.sunCurve.push_back(std::max(0.0f, sunHealth));
}

DayRecord DayTally::close(DayRecord::Outcome outcome, float sunHealth, float levelTime, const Level& level,
                          const std::vector<Enemy*>& flying) const
{
    DayRecord closed = record;
    closed.outcome = outcome;
    closed.sunLeft = std::clamp(sunHealth, 0.0f, closed.maxSun);
    closed.time = levelTime;
    closed.sunCurve.push_back(closed.sunLeft);
    for (const Planet* planet : level.planets)
        for (const Tower* tower : planet->slots)
            if (tower) closed.towers[tower->typeName].damage += tower->damageDealt;
    for (const Enemy* enemy : flying) {
        const char* kind = enemyKind(enemy->typeKey.c_str());
        if (!kind) continue;
        ++closed.kinds[kind].came;
        if (enemy->finished && enemy->killed) ++closed.kinds[kind].stopped;
    }
    return closed;
}

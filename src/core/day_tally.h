#pragma once

#include "world/day_record.h"

#include <string>
#include <vector>

class Enemy;
class Level;
class Planet;
class Tower;

// Keeps the record of the day being played as the game reports what happens: the start, each
// purchase and demolition, each alien shot down or arriving, each simulation step; and closes it
// when the day ends, with the damage of the towers still standing and the aliens still flying.
class DayTally {
public:
    static constexpr int StepsPerSample = 50;  // one sample of the sun's health per second of play

    void start(int day, const std::string& difficulty, const Level& level, int startCredits);
    // The difficulty changed before anything was played: the new start credits.
    void restart(const std::string& difficulty, int startCredits);
    void bought(const std::string& towerType, const Planet& planet, int price);
    // The tower rose a level for that price; an undone upgrade comes with the price it returned,
    // negative, and counts the upgrade out again.
    void upgraded(const Tower& tower, int price);
    // The tower is about to be pulled down: its damage stays in the record; what the undo pays
    // back (refunded, 0 past the undo's time) is no longer spent, nor the tower built.
    void demolishing(const Tower& tower, int refunded);
    // A finished alien as the game removes it, with what it paid (nothing for one that arrived)
    // and what it took off the sun (nothing for one shot down).
    void finished(const Enemy& enemy, int reward, float sunDamage);
    void stepped(int levelSteps, float sunHealth);
    // The whole day, closed: the outcome, the sun and time at its end, the standing towers' damage
    // and the aliens still in the sky counted as come.
    DayRecord close(DayRecord::Outcome outcome, float sunHealth, float levelTime, const Level& level,
                    const std::vector<Enemy*>& flying) const;

    const DayRecord& current() const { return record; }

private:
    DayRecord record;
};

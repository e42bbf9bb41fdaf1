#pragma once

#include "world/day_record.h"
#include "world/ledger.h"

#include <string>
#include <vector>

class Enemy;
class Level;
class Planet;
class Tower;

// Keeps the record of the day being played as the game reports what happens: the start, each
// purchase and demolition, each alien shot down or arriving, each simulation step; and closes it
// when the day ends, with the damage of the towers still standing, the aliens still flying and the
// credits as the day's ledger has them (the tally keeps no credits of its own).
class DayTally {
public:
    static constexpr int StepsPerSample = 50;  // one sample of the sun's health per second of play

    void start(int day, const std::string& difficulty, const Level& level);
    // The difficulty changed before anything was played.
    void restart(const std::string& difficulty);
    void bought(const std::string& towerType, const Planet& planet);
    // The tower rose a level, or an undone upgrade took it back down and counts out again.
    void upgraded(const Tower& tower, bool undone);
    // The tower is about to be pulled down from the planet: its damage stays in the record; an
    // undone purchase (paid back in time) no longer counts as built, there nor in the type's total.
    void demolishing(const Tower& tower, const Planet& planet, bool undone);
    // A finished alien as the game removes it, with what it took off the sun (nothing for one shot
    // down).
    void finished(const Enemy& enemy, float sunDamage);
    void stepped(int levelSteps, float sunHealth);
    // The whole day, closed: the outcome, the sun and time at its end, the standing towers' damage
    // and the aliens still in the sky counted as come.
    DayRecord close(DayRecord::Outcome outcome, float sunHealth, float levelTime, const Level& level,
                    const std::vector<Enemy*>& flying, const Ledger& ledger) const;

    const DayRecord& current() const { return record; }

private:
    DayRecord record;
};

#pragma once

#include "autoplay.h"

#include <memory>
#include <string>
#include <vector>

// The autoplayer's habits of play, by name:
//   idle      builds nothing;
//   beginner  from the first step buys the cheapest offered tower whenever it can pay, on the planet
//             with the most free slots;
//   planner   buys as credits come in, choosing the type by the aliens still to come and the planet
//             by how much of the day it keeps the sun within the tower's range;
//   planner-calls   the planner, calling the next spawn group early whenever no tower has a target;
//   beginner-calls  the beginner, calling the next group early blindly, whenever one waits;
//   planner-upgrades  the planner, raising a standing tower a level where it finds no planet for a
//             new tower, and choosing each planet's aim.
std::unique_ptr<Strategy> makeStrategy(const std::string& name);  // null for an unknown name
const std::vector<std::string>& strategyNames();

// Buys exactly the towers of a recorded day, each after the step it was bought after, so a day
// can be played again and watched.
class ReplayStrategy : public Strategy {
public:
    explicit ReplayStrategy(std::vector<BuildRecord> builds) : builds(std::move(builds)) {}
    const char* name() const override { return "replay"; }
    void startDay(const Game& game) override;
    void decide(Shop& shop) override;

private:
    std::vector<BuildRecord> builds;
    size_t next = 0;
};

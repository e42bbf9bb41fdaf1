#pragma once

#include "world/campaign.h"

#include <array>
#include <span>
#include <string>

class FrameInput;

// How hard the campaign plays: the player chooses on the intro's title and story and again on the
// picture of a lost day (keys 1, 2, 3). Normal is the game as its days are written; the others
// scale what the aliens take and what the player has, and the autoplayer measures each against
// the same days (--mode). The choice lasts until the game quits.
enum class Difficulty { Casual, Normal, Veteran };

// What a difficulty does to one day of the campaign.
struct DayFactors {
    float alienHealth;  // times the hit points every alien starts with
    float sunDamage;    // times what an alien that reaches the sun takes off it
};

// One row of the difficulty table.
struct DifficultyRow {
    Difficulty difficulty;
    const char* name;      // the autoplayer's and the planner table's name: "casual", "normal", "veteran"
    const char* caption;   // shown to the player, German; translated where it is shown
    char key;              // the number key that chooses it
    float startCredits;    // times the day's start credits
    float rewards;         // times what a shot-down alien pays
    std::array<DayFactors, LastDay> days;  // day 1 first
};

std::span<const DifficultyRow> difficultyTable();
const DifficultyRow& difficultyRow(Difficulty difficulty);
// The row of that name, or null for a name that is no difficulty.
const DifficultyRow* findDifficulty(const std::string& name);
// The row whose key was pressed this frame (the title, the story and a lost day's picture choose
// with it), or null.
const DifficultyRow* pressedDifficulty(const FrameInput& input);

// That row's factors on that day; a day past the campaign's last (the endless night) takes the
// last day's.
const DayFactors& dayFactors(const DifficultyRow& row, int day);

// Credits scaled by a factor and rounded to whole credits: start credits and rewards.
int scaledCredits(int credits, float factor);

#pragma once

#include <span>
#include <string>

// How hard the campaign plays: the player chooses on the intro's title and story and again on the
// picture of a lost day (keys 1, 2, 3). Normal is the game as its days are written; the others
// scale what the aliens take and what the player has, and the autoplayer measures each against
// the same days (--mode). The choice lasts until the game quits.
enum class Difficulty { Casual, Normal, Veteran };

// One row of the difficulty table.
struct DifficultyRow {
    Difficulty difficulty;
    const char* name;      // the autoplayer's and the planner table's name: "casual", "normal", "veteran"
    const char* caption;   // shown to the player, German; translated where it is shown
    char key;              // the number key that chooses it
    float alienHealth;     // times the hit points every alien starts with
    float startCredits;    // times the day's start credits
    float rewards;         // times what a shot-down alien pays
};

std::span<const DifficultyRow> difficultyTable();
const DifficultyRow& difficultyRow(Difficulty difficulty);
// The row of that name, or null for a name that is no difficulty.
const DifficultyRow* findDifficulty(const std::string& name);
// The row chosen by that key, or null for any other key.
const DifficultyRow* difficultyForKey(int key);

// Credits scaled by a factor and rounded to whole credits: start credits and rewards.
int scaledCredits(int credits, float factor);

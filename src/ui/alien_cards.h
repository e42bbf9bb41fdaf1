#pragma once

#include <span>
#include <string>

// What a card says about a kind of alien: one row per kind, its two lines on what sets it apart.
// The card's name and figures come from the aliens' own table, so they never disagree with play.
struct AlienCardRow {
    const char* kind;      // as world/enemy.h names the kinds
    const char* lines[2];  // German; translated where they are shown
};

// Every row, one per kind of alien.
std::span<const AlienCardRow> alienCardTable();

// A card in the player's language: the kind's name, its two lines and a line of its figures.
// Empty texts for a kind without a row.
struct AlienCardText {
    std::string name;
    std::string lines[2];
    std::string figures;
};
AlienCardText alienCardText(const std::string& kind);

#pragma once

#include <span>

// How a tower picks its target among the living enemies within its range. A planet's towers all
// aim alike; the player cycles the planet's mode in the build window. Hold is the game's own way
// and every planet's mode at the start of a day.
enum class AimMode {
    Hold,         // the nearest in range, kept until it is finished, even out of range
    NearestSun,   // the one closest to the sun, the one about to do damage; re-chosen every step
    Strongest,    // the one with the most health left; re-chosen every step
    StayInRange,  // the nearest in range, dropped for the nearest in range once it leaves the range
};

// One row of the aim table: the mode, the name the autoplayer knows it by and the player's word
// for it (German, marked for the catalogue).
struct AimModeRow {
    AimMode mode;
    const char* key;
    const char* word;
};

std::span<const AimModeRow> aimModeTable();
const AimModeRow& aimModeRow(AimMode mode);
// The row of that key, or null for a key that names no mode.
const AimModeRow* findAimMode(const char* key);
// The mode after this one in the table; the last one wraps round to Hold.
AimMode nextAimMode(AimMode mode);

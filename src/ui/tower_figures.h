#pragma once

#include "combat/aim_mode.h"

#include <string>
#include <vector>

class Tower;

// A figure as the panels write it: the shortest form of the number ("0.8", "500").
std::string figureText(double value);
// What the side panel tells the player about a tower type when the mouse rests on its picture:
// price, damage, reload time, range and kind, one line each, in the game's German. Empty for a
// name that is no tower type.
std::vector<std::string> towerFigureLines(const std::string& typeName);
// What the player is told of a standing tower, picked: its type and level, damage, reload time
// and range now, and what the next level costs (or that it is at the top).
std::vector<std::string> pickedTowerLines(const Tower& tower);
// How the chosen planet's towers aim, as the build window's button and the figures say it:
// "Ziel: staerkster".
std::string aimLine(AimMode mode);

#pragma once

#include "world/night_score.h"

#include <string>
#include <vector>

// The words the GUI shows of an endless night, in the player's language: the panel's two lines
// while it runs, and the lines under the picture of a lost night.

// Whole seconds as minutes and seconds: "12:05".
std::string clockText(float seconds);
// "Nacht: 12:05" and "Gestoppt: 412".
std::vector<std::string> nightPanelLines(const NightScore& night);
// What the night was worth, and the best night of the game so far (which may be this one).
std::vector<std::string> nightOverLines(const NightScore& night, const NightScore& best);

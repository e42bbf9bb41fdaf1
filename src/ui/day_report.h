#pragma once

#include "ui/gui_state.h"

#include <string>

namespace gcn {
class Graphics;
}

// The last day's result as the GUI shows it. Over the pictures after a day: its medals (won day),
// a one-line summary beside the planner's, the keys that act there (R for the report; 1, 2, 3 for
// the difficulty on a lost day) and on the end picture the game's medal sum. The report (R), over
// the paused game like the help picture: the aliens stopped of all and by kind, the sun, the
// credits, the towers built and the damage each type did, the medals, the sun's health over the
// day beside the planner's, and one line on what differed most.
void drawDayNotes(gcn::Graphics& graphics, const GuiState& state, int cutScene);
void drawDayReport(gcn::Graphics& graphics, const GuiState& state);

// The one line: the tower type the planner built most more of (and where), and the kind of alien
// that cost the player the most sun when the player lost more of it than the planner; in the
// player's language.
std::string mostDifferentLine(const DayRecord& player, const DayRecord& planner);
// "won", "lost" or "skipped" in the player's language.
std::string outcomeCaption(DayRecord::Outcome outcome);

#pragma once

// The campaign is a run of days numbered from 1: each day is a level file, a song and a day
// picture of its number. Past the last day the game is won. The game, its GUI, the data
// generator and the autoplayer all count the days from here.
constexpr int LastDay = 8;

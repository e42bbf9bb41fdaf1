#pragma once

class FrameTimer;
class Game;

// The scenes the benchmark measures, built through the game's own code with a fixed seed.

constexpr float BenchStep = 0.02f;  // the game's longest simulation step

// A timer whose delta is always one full step, so every frame advances the scene alike.
const FrameTimer& stepTimer();

// Plays the game on by whole steps.
void advance(Game& game, float seconds);

// Level 4 from its start, with health and credits fresh, no fade or pause, and ten towers of mixed
// types built on its planets the way the build button does.
void startLevel4(Game& game);
// The same for any day of the campaign.
void startDay(Game& game, int day);

// The endless night with the same ten towers, played at the highest speed for that many seconds of
// game time with the sun held up: after an hour its sky is as full and its waves as big as the
// night lets them grow.
void startNightPlayedFor(Game& game, float seconds);

// The peak beyond level 4: its planets and towers, plus the given number of enemies on their way in
// from the spawn points, 64 explosions and 1000 hits, all under way.
void buildStress(Game& game, int enemies);
constexpr int StressEnemies = 200;

// Takes between a tenth and nine tenths of every enemy's health, so each one carries a health bar.
void hurtEveryEnemy();

// Removes every explosion and hit, so the next scene starts without them.
void clearEffectsAndHits(Game& game);

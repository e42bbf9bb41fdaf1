#pragma once

#include <span>

// The first day teaches the first tower, one short hint at a time: click a tower picture, choose a
// planet, build, what towers do, and after the first alien shot down the keys that help. Each hint
// leaves once the player has done what it asks (and an informative one has been read for a while);
// none comes back. Which game and day it runs on is the game's to decide; this only keeps the order.

// What the player has done so far, in the order the hints teach it. Each step implies the ones
// before it: a player who chose a planet in the view has also opened the build window.
enum class PlayerStep { Nothing, OpenedBuildWindow, ChoseAPlanet, BuiltATower, ShotOneDown };

// What a hint points at; it stands beside it, never over it.
enum class HintTarget { TowerPictures, BuildWindow, MessageArea };

struct HintRow {
    const char* lines[2];  // German; translated where they are shown
    HintTarget target;
    PlayerStep endsWith;   // leaves once the player has come this far...
    float leastSeconds;    // ...and it has shown this many seconds of play
};

// Every hint, in the order they come.
std::span<const HintRow> firstDayHintTable();

class FirstDayHints {
public:
    // The player has come this far (never back) and the hint on show has shown `seconds` more of
    // play: the hint leaves when its time has come, and so do the ones after it that are done too.
    void update(PlayerStep reached, float seconds);
    // The hint on show; null once all are done or the hints have stopped.
    const HintRow* current() const;
    // The first day is left: no hint comes again in this game.
    void stop() { stopped = true; }

private:
    std::size_t index = 0;  // into the table
    float shownFor = 0.0f;
    PlayerStep furthest = PlayerStep::Nothing;
    bool stopped = false;
};

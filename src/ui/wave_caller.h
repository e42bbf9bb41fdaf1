#pragma once

#include "math/vector.h"

class Planet;

// What the level bar and the E key ask the game when the player calls the next spawn group in
// early. The game moves the day's schedule and pays the bonus; the GUI only asks. A spawn group
// is every spawn point that starts at the same time.
class WaveCaller {
public:
    // The start of the next group that has not started, in level time; negative when none waits.
    virtual float nextGroupStart() const = 0;
    // Starts the next group now: its start, every later start and the day's end move earlier by the
    // seconds skipped, and the player earns a bonus for them, which the message line confirms.
    // Returns the bonus, or -1 when no group waits or the game is not in play.
    virtual int callNextGroup() = 0;
    // Where the planet's centre will be in the step in which the next group appears, by its own
    // orbit. False when no group waits.
    virtual bool positionAtNextGroup(const Planet& planet, Vector& where) const = 0;

protected:
    ~WaveCaller() = default;  // the caller is the game; nobody deletes it through this
};

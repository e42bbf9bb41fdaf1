#pragma once

#include "math/vector.h"
#include "world/campaign.h"
#include "world/night_score.h"

#include <random>
#include <vector>

class Level;
struct NightKind;  // a row of the night's table of alien kinds

// The endless night after the campaign: the last day's sky, sun and credits, and waves made up as
// the night goes on from every kind of alien, more of them and tougher the longer the sun holds
// out, until it falls. The waves come from the places the last day's waves came from. A night is
// made by its seed alone: the same seed makes the same waves in the same order.
//
// The level keeps owning the spawn points: the night adds the waves about to start to its list and
// takes out those that have sent every alien, so the list stays short however long the night.
class EndlessNight {
public:
    static constexpr int Day = LastDay;  // the day whose level the night is played on
    // Waves are made this far ahead of play, so a player (and the autoplayer's planner) can see
    // what comes, as on a day.
    static constexpr float Lookahead = 60.0f;
    // Aliens in the night's sky at once at most: the waves hold back while it is full, so a frame
    // of a night hours long costs no more than one of a full day.
    static constexpr int MostAliens = 250;
    // Waves sending their aliens at once at most, for a call to bring another.
    static constexpr int MostWavesSending = 8;

    // Turns the freshly loaded level of Day into the night's: its waves go (their places stay as
    // the places the night's waves come from), the night's first waves come, and it no longer
    // ends by its time.
    EndlessNight(Level& level, unsigned seed);

    // Makes the waves that start before time + Lookahead and drops those that have sent all theirs.
    void extend(Level& level, float time);
    // A call moved the waves already made that many seconds sooner: the waves still to be made
    // come as much sooner too, so a call pays only for time the whole night skips.
    void called(float seconds);
    // Whether another alien may appear with that many in the sky.
    static bool roomFor(int aliensAlive) { return aliensAlive < MostAliens; }
    // Whether a call may bring another wave now: not while the sky is full or MostWavesSending
    // waves are still sending theirs (calls would pile up waves without end).
    bool takesCall(const Level& level, float time, int aliensAlive) const;

    int wavesMade() const { return waves; }

    NightScore score;  // the night so far; the game stops counting when the sun falls

private:
    void addRound();
    const NightKind& nextKind();

    std::mt19937 random;
    std::vector<int> bag;  // kinds still to come in this round of the mix, as indices into their table
    int rounds = 0;        // rounds of the mix begun
    int lastKind = -1;     // of the wave made last
    std::vector<Vector> places;
    int waves = 0;
    float shift = 0.0f;
};

// How tough the night's aliens are at that second of the night: 1 at its start, growing without end.
float nightToughness(float seconds);

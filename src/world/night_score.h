#pragma once

// What an endless night is worth: how long the sun held out and how many aliens were stopped on
// the way. The longer night is the better one; of two as long, the one that stopped more.
struct NightScore {
    float seconds = 0.0f;
    int stopped = 0;

    bool beats(const NightScore& other) const
    {
        return seconds > other.seconds || (seconds == other.seconds && stopped > other.stopped);
    }
};

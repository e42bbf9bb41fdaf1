#pragma once

#include <array>
#include <string>

// The OpenGL and OpenAL objects that exist right now in the current contexts, counted by asking the
// drivers about every name below a bound (they hand out small numbers, the lowest free first).
// Nothing keeps a list of what the game makes, so a name it forgets is found however it was made,
// through our code or through a library on our behalf. The soak reads it after every day; the game
// tests read it around a whole game to prove the game gives back what it made. Main thread, with
// the game's window open for the GL counts (0 without it); the AL counts are 0 without a device.
struct ObjectCensus {
    static constexpr int Kinds = 7;
    // Names in the order of counts(), as tables and messages print them.
    static const std::array<const char*, Kinds> kindNames;

    int textures = 0, buffers = 0, lists = 0, framebuffers = 0, renderbuffers = 0;
    int alSources = 0, alBuffers = 0;

    // Counts everything now; takes a few milliseconds.
    static ObjectCensus take();

    std::array<int, Kinds> counts() const
    {
        return {textures, buffers, lists, framebuffers, renderbuffers, alSources, alBuffers};
    }
    // "textures 36 -> 37, AL buffers 1 -> 2" for every kind that is higher here than in `earlier`;
    // empty when none is.
    std::string growthSince(const ObjectCensus& earlier) const;
};

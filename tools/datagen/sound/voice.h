#pragma once

// Pitched instruments: a few oscillators, a filter with its own envelope and an amplitude envelope.
// Each instrument is one row of a table, looked up by name.

#include "sound/synth.h"

#include <cmath>

namespace sound {

struct Instrument {
    const char* name;
    // Oscillator mix.
    float saw, square, triangle, sine, noise;
    // Two-operator FM on the sine: modulator at `fmRatio` × the pitch, its depth decaying over
    // `fmDecay` seconds (bells and electric pianos).
    float fmRatio, fmIndex, fmDecay;
    int unison;           // detuned copies, spread across the stereo field
    float detuneCents;    // spread between the outermost copies
    // Low-pass filter: `cutoff` Hz, plus `envCutoff` Hz at the start of a note, decaying over `filterDecay` s.
    float cutoff, envCutoff, filterDecay, resonance;
    // Amplitude envelope: seconds, seconds, level, seconds to fall 60 dB after the note ends.
    float attack, decay, sustain, release;
    float vibratoSemitones;  // depth, fading in over the first half second
    float gain;              // per note at full velocity
    float send;              // share going to the reverb
};

// The instrument with this name; there is always a row for every name the scores use.
const Instrument& instrument(const char* name);

struct Note {
    float frequency;
    float seconds;   // how long the key is held; the release follows
    float velocity;  // 0 to 1
    float pan;       // -1 (left) to 1 (right)
};

// Renders one note, release included, into `dry` and the reverb `send` at frame `at`.
void renderNote(const Instrument& instrument, const Note& note, size_t at, Stereo& dry, Stereo& send, uint32_t seed);

inline float midiToHertz(float midi) { return 440.0f * std::exp2((midi - 69.0f) / 12.0f); }

}  // namespace sound

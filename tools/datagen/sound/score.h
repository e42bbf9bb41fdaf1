#pragma once

// A small sequencer: a piece is a list of sections, each a number of 4/4 bars with its chords, an
// optional melody and the patterns of the accompaniment. Patterns and melodies are written as text
// so that a piece reads like a lead sheet.
//
// Notation
//   chords   one per bar, cycled over the section: "Dm7 G Bbmaj7 C". A bar split in halves is
//            "F,G". Qualities: (major) m 7 m7 maj7 sus2 sus4 dim 5 (no third). Explicit voicings
//            join notes with '+': "c2+g2+db3".
//   melody   notes with octave and a length in sixteenths: "a4:6 c5:2 d5:8". "r" is a rest, "~"
//            holds the previous note longer; a missing length repeats the previous one; "|" marks
//            (and checks) a bar line. Cycled.
//   bass     16 steps a bar: '1' root, '3' third, '5' fifth, '7' seventh, '8' octave; '.' holds
//            the note, '_' silences it.
//   arp      16 steps a bar: '0' to '3' pick a tone of the chord from below, '4' to '7' the same an
//            octave up; '.' lets the note ring.
//   drums    16 steps a bar per drum: 'x' a hit, 'o' a soft one, '.' nothing.

#include "sound/synth.h"

#include <string>
#include <vector>

namespace sound {

struct DrumPattern {
    const char* kick = "";
    const char* snare = "";
    const char* hat = "";
    const char* crash = "";
    const char* tom = "";
};

struct Section {
    int bars = 8;
    const char* chords = "";
    const char* melody = "";
    const char* lead = "";   // instrument of the melody
    int leadOctave = 0;      // shifts the melody as written
    const char* bass = "";
    const char* arp = "";
    DrumPattern drums{};
    bool pad = true;
    float level = 1.0f;      // loudness of the whole mix
    bool ramp = false;       // reach `level` gradually over the section instead of at its start
};

struct Piece {
    const char* file;  // name under data/sound/
    float bpm;
    const char* pad;   // instruments
    const char* bass;
    const char* arp;
    float tomHertz, tomSeconds;
    float reverbRoom, reverbWet;
    float echoWet;     // ping-pong echo on the melody, a dotted eighth long
    std::vector<Section> sections;
    float tailSeconds; // silence for the last notes and the room to die away
};

// Renders a piece to stereo, normalised and faded at its edges. Throws std::runtime_error naming
// the piece and the token when the notation cannot be read.
Stereo renderPiece(const Piece& piece);

// The length of the piece's bars, without its tail.
double pieceSeconds(const Piece& piece);

// Parsers, exposed for the generator's own checks.
int parsePitch(const std::string& token);                 // "c#4" -> 61; -1 when not a pitch
std::vector<int> parseChord(const std::string& token);    // MIDI notes, root first; empty when not a chord

}  // namespace sound

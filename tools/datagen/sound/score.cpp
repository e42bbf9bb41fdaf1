/*
 * Turns the text notation of a piece into a finished stereo mix. renderPiece builds a Renderer,
 * whose render() walks the sections in order, parses their strings into steps and MIDI notes and
 * sounds them into three buffers: dry, reverb send and melody. Pads wait until the sections are
 * done, so that a chord can be held across a section border. Echo, reverb, trimming, the level
 * curve, normalising and the edge fades follow, each working on the result of the one before.
 * Notation the parsers reject ends in an exception from notationError.
 */
#include "sound/score.h"

#include "sound/drums.h"
#include "sound/voice.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <sstream>
#include <stdexcept>

namespace sound {

namespace {

// A step is a sixteenth note, the unit of time throughout; seconds and frames are derived from it
// as late as possible.
constexpr int stepsPerBar = 16;

// Empty pieces are dropped, so doubled or leading separators do no harm, and a text of nothing but
// separators gives an empty list.
std::vector<std::string> words(const std::string& text, char separator = ' ')
{
    std::vector<std::string> out;
    std::string word;
    std::istringstream in(text);
    while (std::getline(in, word, separator)) {
        if (!word.empty()) out.push_back(word);
    }
    return out;
}

// Semitones above C, in either case; -1 marks a letter that is no note name.
int pitchClass(char letter)
{
    switch (std::tolower(static_cast<unsigned char>(letter))) {
    case 'c': return 0;
    case 'd': return 2;
    case 'e': return 4;
    case 'f': return 5;
    case 'g': return 7;
    case 'a': return 9;
    case 'b': return 11;
    default: return -1;
    }
}

// The intervals are semitones above the root, in rising order; bassNote relies on the position of
// a tone in this list to find third, fifth and seventh.
struct Quality {
    const char* suffix;
    std::vector<int> intervals;
};

const Quality qualities[] = {
    {"", {0, 4, 7}},         {"m", {0, 3, 7}},         {"7", {0, 4, 7, 10}},  {"m7", {0, 3, 7, 10}},
    {"maj7", {0, 4, 7, 11}}, {"sus2", {0, 2, 7}},      {"sus4", {0, 5, 7}},   {"dim", {0, 3, 6}},
    {"5", {0, 7}},
};

[[noreturn]] void notationError(const Piece& piece, const std::string& what, const std::string& token)
{
    throw std::runtime_error(std::string(piece.file) + ": cannot read " + what + " '" + token + "'");
}

// Close position around the middle of the keyboard; of the inversions the one nearest D4 wins,
// which keeps the voices of a progression moving by small steps.
std::vector<int> padVoicing(const std::vector<int>& chord, bool explicitVoicing)
{
    // A chord spelled out note by note is taken at its word, register included.
    if (explicitVoicing) return chord;
    std::vector<int> best;
    float bestDistance = 1e9f;
    for (size_t inversion = 0; inversion < chord.size(); ++inversion) {
        for (int octave = -2; octave <= 2; ++octave) {
            std::vector<int> v;
            for (size_t i = 0; i < chord.size(); ++i) {
                // Tones are reduced to a pitch class and stacked upwards from the chosen
                // inversion. For C major (48 52 55) the candidates include 55 60 64, mean 59.7,
                // and 60 64 67, mean 63.7; the second lies nearer to 62 and wins.
                int note = chord[(inversion + i) % chord.size()] % 12 + 12 * (4 + octave);
                while (!v.empty() && note <= v.back()) note += 12;
                v.push_back(note);
            }
            float mean = 0;
            for (int n : v) mean += n;
            mean /= v.size();
            float distance = std::fabs(mean - 62.0f);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = v;
            }
        }
    }
    return best;
}

// One chord over a stretch of steps, counted from the start of the piece rather than of the
// section. The bass reads the chord, pads and arp read the voicing.
struct ChordSlot {
    size_t startStep, steps;
    std::vector<int> chord;  // as parsed, root first
    std::vector<int> voicing;
};

struct Event {
    size_t startStep;
    float steps;
    int midi;
    float velocity;
};

class Renderer {
public:
    // The piece is held by reference and must outlive the renderer. At 120 bpm a step lasts 60 /
    // 120 / 4 = 0.125 s. The fixed seed gives a piece the same jitter on each rendering.
    explicit Renderer(const Piece& piece)
        : piece(piece),
          stepSeconds(60.0 / piece.bpm / 4.0),
          kit(makeDrumKit(piece.tomHertz, piece.tomSeconds)),
          humanize(0x5eed)
    {
    }

    // Good for one call per Renderer: the dry buffer is moved out, and the other buffers and lists
    // keep what was added to them.
    Stereo render()
    {
        // Sized once for the whole piece and its last releases: growing per note costs more than rendering.
        size_t frames = secondsToFrames(pieceSeconds(piece) + piece.tailSeconds + 8.0);
        dry.reserveFrames(frames);
        send.reserveFrames(frames);
        lead.reserveFrames(frames);
        size_t bar = 0;
        for (const Section& s : piece.sections) {
            renderSection(s, bar);
            bar += s.bars;
        }
        renderPads();
        double end = bar * stepsPerBar * stepSeconds + piece.tailSeconds;

        Stereo mix = std::move(dry);
        mix.mix(lead, 0, 1, 1);
        // The echo hears the melody alone, which is why lead has a buffer of its own; three steps
        // at 120 bpm make a delay of 0.375 s.
        addEcho(lead, mix, static_cast<float>(stepSeconds * 3), 0.35f, piece.echoWet);
        addReverb(send, mix, piece.reverbRoom, 0.35f, piece.reverbWet);
        // Echo and reverb lengthen the mix beyond the wanted end. Cutting before the loudness is
        // measured keeps the discarded part out of the RMS and puts the closing fade at the real
        // end.
        mix.left.resize(secondsToFrames(end));
        mix.right.resize(secondsToFrames(end));
        applyLevels(mix);

        // Loudness matched across the pieces, but never closer to full scale than -2 dB, which
        // leaves the encoder room for its overshoot.
        float peak = mix.peak(), rms = mix.rms();
        // The smaller gain wins: with a peak of 1.0 and an RMS of 0.1 the choices are 0.8 and 1.6,
        // so 0.8 is used. Silence is left alone, as it would divide by zero. Since section levels
        // are already applied, they set the balance within a piece, not its final loudness.
        if (peak > 0) mix.scale(std::min(0.8f / peak, 0.16f / rms));
        fadeEdges(mix, 0.01f, 1.0f);
        return mix;
    }

private:
    const Piece& piece;
    double stepSeconds;
    DrumKit kit;
    Random humanize;
    Stereo dry, send, lead;
    // Collected over the sections that want pads and sounded by renderPads at the end.
    std::vector<ChordSlot> chordSlots;
    // Counts the notes played, to give each its own seed.
    uint32_t noteSeed = 1;
    std::vector<std::pair<double, float>> levels;  // (seconds, level), piecewise linear

    size_t frameOf(double step) const { return secondsToFrames(step * stepSeconds); }

    // Adds the section's points to the level curve, then sounds its parts. The parts share one
    // random generator, so changing their order changes the jitter of the notes that follow.
    void renderSection(const Section& s, size_t firstBar)
    {
        size_t first = firstBar * stepsPerBar, steps = static_cast<size_t>(s.bars) * stepsPerBar;
        double start = first * stepSeconds, end = (first + steps) * stepSeconds;
        // The curve needs a point at time zero; a piece that opens with a ramp rises from silence.
        if (levels.empty()) levels.emplace_back(0.0, s.ramp ? 0.0f : s.level);
        // Without a ramp the level slides over in 0.05 s, which avoids a click: from 1.0 to 0.5 at
        // 16 s gives the points (16, 1.0) and (16.05, 0.5). With a ramp this point is left out,
        // and the line runs from the previous level to the end of the section.
        if (!s.ramp) levels.emplace_back(start + 0.05, s.level);
        levels.emplace_back(end, s.level);

        std::vector<ChordSlot> slots = sectionChords(s, first);
        // A section without pads leaves a gap in the steps here, which ends a held chord; its bass
        // and arp still use the slots.
        if (s.pad) chordSlots.insert(chordSlots.end(), slots.begin(), slots.end());
        if (*s.bass) renderBass(s, slots);
        if (*s.arp) renderArp(s, slots);
        if (*s.melody) renderMelody(s, first, steps);
        renderDrums(s.drums, first, steps);
    }

    // Lays the chords out over the section, starting again when they run out: three chords over
    // eight bars end on the second one. The slots follow each other without gaps, which slotAt and
    // walkPattern build on.
    std::vector<ChordSlot> sectionChords(const Section& s, size_t first)
    {
        std::vector<std::string> bars = words(s.chords);
        if (bars.empty()) notationError(piece, "chords", s.chords);
        std::vector<ChordSlot> slots;
        for (int b = 0; b < s.bars; ++b) {
            std::vector<std::string> halves = words(bars[b % bars.size()], ',');
            if (halves.empty() || halves.size() > 2) notationError(piece, "bar", bars[b % bars.size()]);
            // A whole bar gets 16 steps, the halves of "F,G" get 8 each.
            size_t length = stepsPerBar / halves.size();
            for (size_t h = 0; h < halves.size(); ++h) {
                std::vector<int> chord = parseChord(halves[h]);
                if (chord.empty()) notationError(piece, "chord", halves[h]);
                bool explicitVoicing = halves[h].find('+') != std::string::npos;
                slots.push_back({first + b * stepsPerBar + h * length, length, chord, padVoicing(chord, explicitVoicing)});
            }
        }
        return slots;
    }

    // Each call advances the shared generator, so one more or one fewer shifts the jitter of
    // everything rendered after it.
    float jitter(float amount) { return humanize.bipolar() * amount; }

    void play(const char* instrumentName, const Event& e, float pan, Stereo& target)
    {
        const Instrument& in = instrument(instrumentName);
        // A small shift off the grid, scaled by 0.04 of a step, or 5 ms at 120 bpm. The clamp
        // below keeps a note on the very first step from landing before frame zero.
        double startStep = e.startStep + jitter(0.04f);
        Note note{midiToHertz(static_cast<float>(e.midi)), static_cast<float>(e.steps * stepSeconds), e.velocity, pan};
        // Multiplying by an odd constant modulo 2^32 maps different counters to different seeds
        // and spreads neighbours far apart.
        renderNote(in, note, frameOf(std::max(0.0, startStep)), target, send, noteSeed++ * 2654435761u);
    }

    // Pads hold a chord for as long as it does not change, so a repeated chord does not retrigger.
    void renderPads()
    {
        for (size_t i = 0; i < chordSlots.size();) {
            size_t j = i + 1;
            // Slots join when the voicing is the same and one starts exactly where the other ends,
            // so "C C G G" becomes two notes of 32 steps per chord tone.
            while (j < chordSlots.size() && chordSlots[j].voicing == chordSlots[i].voicing &&
                   chordSlots[j].startStep == chordSlots[j - 1].startStep + chordSlots[j - 1].steps) {
                ++j;
            }
            size_t steps = chordSlots[j - 1].startStep + chordSlots[j - 1].steps - chordSlots[i].startStep;
            const std::vector<int>& v = chordSlots[i].voicing;
            for (size_t n = 0; n < v.size(); ++n) {
                // Spreads the tones from -0.4 to 0.4, lowest first; three tones sit at -0.4, 0 and
                // 0.4. A single note stays in the middle, where the division would be by zero.
                float pan = v.size() > 1 ? (static_cast<float>(n) / (v.size() - 1) - 0.5f) * 0.8f : 0.0f;
                play(piece.pad, {chordSlots[i].startStep, static_cast<float>(steps), v[n], 0.8f}, pan, dry);
            }
            i = j;
        }
    }

    // Puts the root between 33 and 44, whatever octave the chord was written in: C gives 24,
    // raised to 36, while A stays at 33. Returns -1 for an unknown symbol.
    static int bassNote(const std::vector<int>& chord, char symbol)
    {
        int root = chord.front() % 12 + 24;
        while (root < 33) root += 12;
        // Distance of a chord tone from the root by its position in the chord, or the fallback
        // when the chord is too short. So '7' over a plain triad plays the octave.
        auto interval = [&](size_t index, int fallback) {
            return index < chord.size() ? chord[index] - chord.front() : fallback;
        };
        switch (symbol) {
        case '1': return root;
        case '3': return root + interval(1, 4);
        // A chord without a third has its fifth in second place.
        case '5': return root + (chord.size() >= 3 ? interval(2, 7) : interval(1, 7));
        case '7': return root + interval(3, 12);
        case '8': return root + 12;
        default: return -1;
        }
    }

    const ChordSlot& slotAt(const std::vector<ChordSlot>& slots, size_t step)
    {
        for (const ChordSlot& s : slots) {
            if (step >= s.startStep && step < s.startStep + s.steps) return s;
        }
        return slots.back();
    }

    // Walks a 16-step pattern over every bar of the section; `emit` gets each sounding step and
    // the number of steps until the next event.
    template <typename Emit>
    void walkPattern(const char* pattern, const std::vector<ChordSlot>& slots, Emit emit)
    {
        // A note ends at the bar line at the latest, and dots at the start of a bar are silent.
        // "1...5...8._....." emits lengths 4, 4 and 2, then rests.
        if (std::strlen(pattern) != stepsPerBar) notationError(piece, "pattern", pattern);
        size_t first = slots.front().startStep, last = slots.back().startStep + slots.back().steps;
        for (size_t barStart = first; barStart < last; barStart += stepsPerBar) {
            for (int step = 0; step < stepsPerBar; ++step) {
                char c = pattern[step];
                if (c == '.' || c == '_') continue;
                int length = 1;
                while (step + length < stepsPerBar && pattern[step + length] == '.') ++length;
                // The chord is looked up where the note starts; a note held over a change at
                // mid-bar keeps its first chord.
                emit(c, barStart + step, length, slotAt(slots, barStart + step));
            }
        }
    }

    void renderBass(const Section& s, const std::vector<ChordSlot>& slots)
    {
        walkPattern(s.bass, slots, [&](char c, size_t step, int length, const ChordSlot& slot) {
            int note = bassNote(slot.chord, c);
            if (note < 0) notationError(piece, "bass step", std::string(1, c));
            // Notes on the beat are a little louder. Bars start at multiples of 16, so the
            // piece-wide step serves for this test.
            float velocity = (step % 4 == 0 ? 1.0f : 0.85f) + jitter(0.05f);
            play(piece.bass, {step, length * 0.92f, note, velocity}, 0.0f, dry);
        });
    }

    void renderArp(const Section& s, const std::vector<ChordSlot>& slots)
    {
        walkPattern(s.arp, slots, [&](char c, size_t step, int length, const ChordSlot& slot) {
            if (c < '0' || c > '7') notationError(piece, "arp step", std::string(1, c));
            // Tones beyond the chord's own wrap into the next octave.
            size_t tone = (c - '0') % 4, octaves = (c - '0') / 4;
            const std::vector<int>& v = slot.voicing;
            // The arp plays an octave above the pad voicing or higher. On a triad '3' wraps to the
            // lowest tone two octaves up: for C major 60 + 24 = 84.
            int note = v[tone % v.size()] + 12 * static_cast<int>(1 + octaves + tone / v.size());
            float velocity = (step % 4 == 0 ? 0.9f : 0.7f) + jitter(0.08f);
            float pan = (step % 2 == 0 ? -0.35f : 0.35f);
            play(piece.arp, {step, std::min(length, 2) * 1.0f, note, velocity}, pan, dry);
        });
    }

    // Reads the melody into a phrase timed from its own start, then repeats that phrase until the
    // section is full.
    void renderMelody(const Section& s, size_t first, size_t steps)
    {
        std::vector<Event> phrase;
        size_t position = 0;
        int lastLength = 4;
        for (const std::string& token : words(s.melody)) {
            // Bar lines are for the reader, and a check that the bar before adds up.
            if (token == "|") {
                if (position % stepsPerBar != 0) notationError(piece, "bar ending at step " + std::to_string(position), s.melody);
                continue;
            }
            size_t colon = token.find(':');
            std::string name = token.substr(0, colon);
            if (colon != std::string::npos) {
                // Text that is not a number reads as zero and is refused together with zero
                // itself.
                lastLength = std::atoi(token.c_str() + colon + 1);
                if (lastLength <= 0) notationError(piece, "note length", token);
            }
            if (name == "~") {
                if (phrase.empty()) notationError(piece, "tie", token);
                phrase.back().steps += lastLength;
            } else if (name != "r") {
                int midi = parsePitch(name);
                if (midi < 0) notationError(piece, "note", token);
                phrase.push_back({position, static_cast<float>(lastLength), midi + 12 * s.leadOctave, 1.0f});
            }
            // Rests and ties take up time as well: "a4:6 c5:2 d5:8" starts its notes at 0, 6 and 8
            // and leaves the position at 16.
            position += lastLength;
        }
        // An empty phrase must stop here, because the loop below would never advance with a length
        // of zero.
        if (position == 0 || position % stepsPerBar != 0) notationError(piece, "melody of a whole number of bars", s.melody);
        for (size_t offset = 0; offset < steps; offset += position) {
            for (const Event& e : phrase) {
                // Events are in order of their start, so the first one beyond the section ends
                // this last, cut-off round.
                if (offset + e.startStep >= steps) break;
                float velocity = (e.startStep % 4 == 0 ? 1.0f : 0.85f) + jitter(0.05f);
                // Leaves a short gap before the next note: a tenth of the length up to three
                // steps, 0.3 of a step beyond. One step is held for 0.9, eight steps for 7.7.
                float held = std::max(e.steps - 0.3f, e.steps * 0.9f);
                play(s.lead, {first + offset + e.startStep, held, e.midi, velocity}, 0.1f, lead);
            }
        }
    }

    // Repeats each drum's pattern over the bars by mixing in copies of the kit's ready-made
    // sounds; a hit rings out in full even when the next one follows.
    void renderDrums(const DrumPattern& d, size_t first, size_t steps)
    {
        struct Row {
            const char* pattern;
            const Stereo* sound;
            float gain, pan;
        };
        const Row rows[] = {
            {d.kick, &kit.kick, 0.9f, 0.0f},   {d.snare, &kit.snare, 0.55f, 0.05f}, {d.hat, &kit.hat, 0.25f, 0.3f},
            {d.crash, &kit.crash, 0.3f, -0.2f}, {d.tom, &kit.tom, 0.8f, -0.1f},
        };
        for (const Row& row : rows) {
            if (!*row.pattern) continue;
            if (std::strlen(row.pattern) != stepsPerBar) notationError(piece, "drum pattern", row.pattern);
            for (size_t bar = 0; bar < steps; bar += stepsPerBar) {
                for (int step = 0; step < stepsPerBar; ++step) {
                    char c = row.pattern[step];
                    if (c == '.') continue;
                    if (c != 'x' && c != 'o') notationError(piece, "drum hit", std::string(1, c));
                    float velocity = (c == 'x' ? 1.0f : 0.45f) * (1.0f + jitter(0.08f)) * row.gain;
                    size_t at = frameOf(std::max(0.0, static_cast<double>(first + bar + step) + jitter(0.03f)));
                    // Equal-power panning: the squares of both gains add up to 1, and the middle
                    // gives 0.707 on each side.
                    float left = std::cos((row.pan + 1.0f) * pi / 4.0f), right = std::sin((row.pan + 1.0f) * pi / 4.0f);
                    dry.mix(*row.sound, at, velocity * left, velocity * right);
                    send.mix(*row.sound, at, velocity * left * 0.15f, velocity * right * 0.15f);
                }
            }
        }
    }

    // Follows the level curve in a single pass: time only grows, so the current point never has to
    // move back. Past the last point, in the tail, its level holds.
    void applyLevels(Stereo& mix) const
    {
        size_t point = 0;
        for (size_t i = 0; i < mix.frames(); ++i) {
            double t = static_cast<double>(i) / sampleRate;
            while (point + 1 < levels.size() && levels[point + 1].first <= t) ++point;
            float level = levels[point].second;
            if (point + 1 < levels.size()) {
                const auto& [t0, l0] = levels[point];
                const auto& [t1, l1] = levels[point + 1];
                // Halfway between (16, 1.0) and (16.05, 0.5) the level is 0.75. The lower bound on
                // the time span avoids dividing by zero when two points coincide.
                level = static_cast<float>(l0 + (l1 - l0) * (t - t0) / std::max(t1 - t0, 1e-6));
            }
            mix.left[i] *= level;
            mix.right[i] *= level;
        }
    }
};

}  // namespace

// Accepts a letter, an optional sharp or flat and exactly one octave digit. "db3" is 12 * 4 + 2 -
// 1 = 49; "b3" is the note B, since a 'b' counts as a flat only in second place.
int parsePitch(const std::string& token)
{
    if (token.size() < 2) return -1;
    int pc = pitchClass(token[0]);
    if (pc < 0) return -1;
    size_t i = 1;
    if (token[i] == '#') {
        ++pc;
        ++i;
    } else if (token[i] == 'b' && i + 1 < token.size()) {
        --pc;
        ++i;
    }
    if (i >= token.size() || !std::isdigit(static_cast<unsigned char>(token[i])) || i + 1 != token.size()) return -1;
    return 12 * (token[i] - '0' + 1) + pc;
}

// A '+' selects the explicit form, where one bad note rejects the whole chord. Named chords need a
// capital letter, then an optional accidental, and the rest must match a suffix in the table
// exactly.
std::vector<int> parseChord(const std::string& token)
{
    std::vector<int> notes;
    if (token.find('+') != std::string::npos) {
        for (const std::string& name : words(token, '+')) {
            int midi = parsePitch(name);
            if (midi < 0) return {};
            notes.push_back(midi);
        }
        return notes;
    }
    if (token.empty() || !std::isupper(static_cast<unsigned char>(token[0]))) return {};
    int root = pitchClass(token[0]);
    if (root < 0) return {};
    size_t i = 1;
    if (i < token.size() && token[i] == '#') ++root, ++i;
    else if (i < token.size() && token[i] == 'b') --root, ++i;
    std::string suffix = token.substr(i);
    for (const Quality& q : qualities) {
        if (suffix == q.suffix) {
            // Adding 12 before the modulo brings Cb, at -1, round to 11. Roots thus lie between 48
            // and 59: "Bbmaj7" gives 58 62 65 69.
            for (int interval : q.intervals) notes.push_back(48 + (root + 12) % 12 + interval);
            return notes;
        }
    }
    return {};
}

double pieceSeconds(const Piece& piece)
{
    int bars = 0;
    for (const Section& s : piece.sections) bars += s.bars;
    return bars * 4 * 60.0 / piece.bpm;
}

// A new Renderer per call starts with empty buffers and fresh seeds, so no piece depends on what
// was rendered before it.
Stereo renderPiece(const Piece& piece) { return Renderer(piece).render(); }

}  // namespace sound

/*
 * Holds the score of the game's music as data: one function per piece, each returning a Piece with
 * its file name, tempo, instruments and list of sections. A section joins a chord line with
 * optional melody, bass, arpeggio and drums, and the pieces share the pattern strings defined
 * first. Within a piece the same verse, chorus, theme and answer come back under other instruments
 * and rhythms, so a change to one string is heard in each section that names it. The later levels
 * build their lists through sequence, which repeats groups, and pieces() gathers the results.
 */
#include "sound/pieces.h"

#include <initializer_list>
#include <utility>

namespace sound {

namespace {

// Accompaniment patterns shared by the pieces.
namespace bass {
// Each bass pattern is one bar of sixteen characters, one for each sixteenth note, with a dot
// where nothing is struck. Keep that length when editing, so that a pattern lines up with the
// drums. For example, drive strikes on steps 0, 3, 6, 8, 11 and 14, which is 3+3+2 twice over.
const char* whole = "1...............";
const char* halves = "1.......5.......";
const char* pulse = "1..1....5..5....";
const char* eighths = "1.1.1.1.1.1.1.1.";
const char* octaves = "1.8.1.8.1.8.1.8.";
const char* drive = "1..1..1.1..1..5.";
const char* gallop = "1.11.11.1.11.58.";
}  // namespace bass

namespace arp {
// The same sixteen-step grid as the bass, but the digits here start from 0 where the bass starts
// from 1. The density sets the mood: sixteenths fills each step, rise and wave use every second
// one, slow and sparse every fourth.
const char* rise = "0.1.2.4.0.1.2.4.";
const char* wave = "0.1.2.4.6.4.2.1.";
const char* sixteenths = "0124012401240124";
const char* slow = "0...2...4...2...";
const char* sparse = "0...1...2...4...";
}  // namespace arp

namespace drums {
// The five strings stand in the order of DrumKit: kick, snare, hat, crash, tom. Each written-out
// string is one bar of sixteen steps, so beats fall on steps 0, 4, 8 and 12.
const DrumPattern none{};
const DrumPattern ticks{"", "", "..o...o...o...o.", "", ""};
const DrumPattern soft{"x.........x.....", "....o.......x...", "x.o.x.o.x.o.x.o.", "", ""};
const DrumPattern rock{"x.......x.x.....", "....x.......x...", "x.x.x.x.x.x.x.x.", "", ""};
// Same beat as rock, except that the hat leaves out step 0, where the crash sounds. It suits the
// first bar of a loud section.
const DrumPattern rockCrash{"x.......x.x.....", "....x.......x...", "..x.x.x.x.x.x.x.", "x...............", ""};
const DrumPattern floor{"x...x...x...x...", "....x.......x...", "..x...x...x...x.", "", ""};
const DrumPattern drive{"x...x...x...x.x.", "....x.......x..o", "xoxoxoxoxoxoxoxo", "", ""};
// One snare on step 8 in place of the usual pair on steps 4 and 12 makes the beat feel half as
// fast at an unchanged tempo.
const DrumPattern halfTime{"x.........x.....", "........x.......", "x.o.x.o.x.o.x.o.", "", ""};
const DrumPattern toms{"x...............", "", "", "", "x.....x.....x.x."};
const DrumPattern march{"x.......x.......", "", "x.o.x.o.x.o.x.o.", "", "x.....x.....x.xx"};
// The toms on steps 10, 14 and 15 stay clear of the snare and lead into the next bar.
const DrumPattern epic{"x.....x.x.......", "....x.......x...", "x.x.x.x.x.x.x.x.", "", "..........x...xx"};
}  // namespace drums

// Sections in the order given, each group `times` over: the later days outlast a single pass of
// their themes.
std::vector<Section> sequence(std::initializer_list<std::pair<int, std::vector<Section>>> groups)
{
    // The groups are only readable through the initializer list, so the sections are copied, not
    // moved. The order is kept and a whole group is repeated, not each section: {2, {A, B}} gives
    // A B A B. A count of 0 adds nothing.
    std::vector<Section> all;
    for (const auto& [times, sections] : groups)
        for (int t = 0; t < times; ++t) all.insert(all.end(), sections.begin(), sections.end());
    return all;
}

// Level 1: a calm first flight, D dorian.
Piece firstOrbit()
{
    // Both progressions close on A major, whose C sharp pulls back to D minor; Am7 inside the
    // chorus has a C natural instead. These locals point at string literals, which outlive the
    // function, so the returned Piece can rely on them.
    const char* verse = "Dm7 G Bbmaj7 C Dm7 G Bbmaj7 A";
    const char* chorus = "Bbmaj7 C Am7 Dm7 Bbmaj7 C Gm7 A";
    // Numbers after the colon are lengths in sixteenths, and each bar between the strokes adds up
    // to 16. The tune is tied to its chords: bar 2 has b4 over G, while bar 3 has bb4 over Bbmaj7,
    // so shifting it by a bar would clash.
    const char* theme = "a4:6 c5:2 d5:4 a4:4 | b4:6 a4:2 g4:8 | a4:6 bb4:2 c5:4 d5:4 | e5:6 d5:2 c5:8 | "
                        "a4:6 c5:2 d5:4 f5:4 | e5:4 d5:4 b4:8 | d5:6 c5:2 bb4:4 a4:4 | e5:6 c#5:2 a4:8";
    const char* answer = "f5:8 d5:4 a4:4 | g5:8 e5:4 c5:4 | e5:4 d5:4 c5:4 a4:4 | d5:12 r:4 | "
                         "f5:4 a5:4 g5:4 f5:4 | e5:4 g5:4 c5:8 | d5:6 f5:2 bb4:4 g4:4 | a4:4 c#5:4 e5:4 a5:4";
    // Designated initialisers must follow the order in which Section declares its fields, so a new
    // one can't be put just anywhere in the braces. At one chord a bar the sections make 60 bars,
    // 240 beats, which at 96 beats a minute is 150 s. The close gives level 0.0 together with
    // ramp: it fades out, where without the ramp it would be silent from its start.
    return {"song1.mp3", 96, "warm pad", "sub bass", "e-piano", 110, 0.5f, 0.7f, 0.5f, 0.2f,
            {
                {.bars = 4, .chords = "Dm7 G Bbmaj7 C", .arp = arp::wave, .level = 0.7f, .ramp = true},
                {.chords = verse, .melody = theme, .lead = "flute", .bass = bass::halves, .arp = arp::rise, .drums = drums::ticks, .level = 0.8f},
                {.chords = verse, .melody = theme, .lead = "flute", .bass = bass::pulse, .arp = arp::rise, .drums = drums::soft, .level = 0.9f},
                {.chords = chorus, .melody = answer, .lead = "bell", .bass = bass::pulse, .arp = arp::wave, .drums = drums::rock},
                {.chords = verse, .melody = theme, .lead = "bell", .leadOctave = 1, .bass = bass::pulse, .arp = arp::rise, .drums = drums::rock},
                {.bars = 4, .chords = "Bbmaj7 C Dm7 Dm7", .arp = arp::wave, .drums = drums::ticks, .level = 0.75f},
                {.chords = chorus, .melody = answer, .lead = "flute", .bass = bass::pulse, .arp = arp::wave, .drums = drums::soft, .level = 0.9f},
                {.chords = verse, .melody = theme, .lead = "square lead", .bass = bass::pulse, .arp = arp::rise, .drums = drums::rockCrash},
                {.bars = 4, .chords = "Bbmaj7 C Dm7 Dm7", .arp = arp::slow, .level = 0.0f, .ramp = true},
            },
            3};
}

// Level 2: the aliens come faster, E minor with a driving 3-3-2 figure.
Piece pressure()
{
    // The verse ends on a single B, the chorus on two. B major brings the D sharp that leads back
    // to E minor.
    const char* verse = "Em C G D Em C Am B";
    const char* chorus = "C D Bm Em C D B B";
    // The 3-3-2 figure fills the first half of a bar and two quarters fill the second: 3+3+2+4+4 =
    // 16. The last two bars drop it for plain longer notes, which marks the end of the phrase.
    const char* theme = "b4:3 e5:3 g5:2 f#5:4 e5:4 | g5:3 e5:3 c5:2 d5:4 e5:4 | d5:3 b4:3 g4:2 a4:4 b4:4 | "
                        "a4:3 f#4:3 d4:2 e4:4 f#4:4 | b4:3 e5:3 g5:2 b5:4 a5:4 | g5:3 e5:3 c5:2 e5:4 g5:4 | "
                        "a5:4 g5:4 e5:4 c5:4 | d#5:8 f#5:4 b4:4";
    // Long notes of 12 steps contrast with the busy theme. The last two bars both lie over B, so
    // the tune can climb d#5, f#5, a5 and rest on b5.
    const char* answer = "g5:12 e5:4 | f#5:12 d5:4 | d5:8 f#5:4 b5:4 | b5:8 a5:4 g5:4 | "
                         "e5:12 g5:4 | a5:12 f#5:4 | d#5:8 f#5:4 a5:4 | b5:16";
    // The opening turns the pad off, leaving bass and ticks, so that its entry in the second
    // section is heard as a step up. At one chord a bar this makes 84 bars, or 336 beats, exactly
    // three minutes at 112.
    return {"song2.mp3", 112, "warm pad", "pluck bass", "pluck", 130, 0.4f, 0.5f, 0.35f, 0.2f,
            {
                {.bars = 4, .chords = "Em C G D", .bass = bass::eighths, .drums = drums::ticks, .pad = false, .level = 0.8f, .ramp = true},
                {.bars = 4, .chords = "Em C G D", .bass = bass::eighths, .arp = arp::wave, .drums = drums::floor, .level = 0.9f},
                {.chords = verse, .melody = theme, .lead = "square lead", .bass = bass::drive, .arp = arp::rise, .drums = drums::floor},
                {.chords = verse, .melody = theme, .lead = "saw lead", .bass = bass::drive, .arp = arp::sixteenths, .drums = drums::rockCrash},
                {.chords = chorus, .melody = answer, .lead = "saw lead", .bass = bass::octaves, .arp = arp::sixteenths, .drums = drums::rock},
                {.chords = verse, .bass = bass::halves, .arp = arp::sixteenths, .drums = drums::halfTime, .level = 0.8f},
                {.chords = verse, .melody = theme, .lead = "square lead", .bass = bass::drive, .arp = arp::rise, .drums = drums::floor},
                {.chords = chorus, .melody = answer, .lead = "saw lead", .bass = bass::octaves, .arp = arp::sixteenths, .drums = drums::rockCrash},
                {.chords = chorus, .bass = bass::eighths, .arp = arp::wave, .drums = drums::drive, .level = 0.9f},
                {.chords = verse, .melody = theme, .lead = "saw lead", .bass = bass::drive, .arp = arp::sixteenths, .drums = drums::rockCrash},
                {.chords = chorus, .melody = answer, .lead = "square lead", .bass = bass::octaves, .arp = arp::sixteenths, .drums = drums::drive},
                {.bars = 4, .chords = "C D Em Em", .arp = arp::slow, .level = 0.0f, .ramp = true},
            },
            3};
}

// Level 3: dark and urgent, C minor with a syncopated motif.
Piece siege()
{
    // Bar 4 is G minor but bar 8 is G major, whose B natural leads home to C minor. The two are
    // not interchangeable under the theme.
    const char* verse = "Cm Ab Bb Gm Cm Ab Fm G";
    const char* chorus = "Ab Bb Cm Cm Ab Bb G G";
    // r is a rest: c5:2 r:1 c5:1 puts the second note on step 3, just ahead of the beat, and that
    // makes the syncopation. Bar 4 has just g5 and d5, which fit G minor, while the b5 of bar 8
    // needs G major.
    const char* theme = "c5:2 r:1 c5:1 eb5:2 g5:2 f5:4 eb5:4 | c5:2 r:1 c5:1 eb5:2 ab5:2 g5:4 eb5:4 | "
                        "d5:2 r:1 d5:1 f5:2 bb5:2 ab5:4 f5:4 | g5:8 d5:8 | c5:2 r:1 c5:1 eb5:2 g5:2 c6:4 bb5:4 | "
                        "ab5:4 g5:4 eb5:4 c5:4 | f5:4 ab5:4 c6:4 ab5:4 | b5:8 g5:4 d5:4";
    const char* answer = "eb5:8 c5:4 ab4:4 | f5:8 d5:4 bb4:4 | g5:12 f5:2 eb5:2 | d5:8 eb5:4 f5:4 | "
                         "ab5:8 g5:4 f5:4 | bb5:8 ab5:4 g5:4 | g5:4 f5:4 d5:4 b4:4 | g5:16";
    // Thirteen sections of eight chords make 104 bars at one chord a bar, about 201 s at 124.
    // Unlike the first two pieces, the fade takes a full verse instead of four bars.
    return {"song3.mp3", 124, "dark pad", "pluck bass", "pluck", 90, 0.8f, 0.6f, 0.4f, 0.25f,
            {
                {.chords = verse, .bass = bass::eighths, .drums = drums::ticks, .pad = false, .level = 0.85f, .ramp = true},
                {.chords = verse, .melody = theme, .lead = "saw lead", .bass = bass::drive, .arp = arp::rise, .drums = drums::floor},
                {.chords = verse, .melody = theme, .lead = "brass", .bass = bass::drive, .arp = arp::sixteenths, .drums = drums::drive},
                {.chords = chorus, .melody = answer, .lead = "saw lead", .bass = bass::octaves, .arp = arp::sixteenths, .drums = drums::rockCrash},
                {.chords = verse, .arp = arp::wave, .drums = drums::toms, .level = 0.8f},
                {.chords = verse, .melody = theme, .lead = "square lead", .bass = bass::drive, .arp = arp::rise, .drums = drums::floor},
                {.chords = chorus, .melody = answer, .lead = "brass", .bass = bass::octaves, .arp = arp::sixteenths, .drums = drums::drive},
                {.chords = chorus, .melody = answer, .lead = "saw lead", .bass = bass::gallop, .arp = arp::sixteenths, .drums = drums::rockCrash},
                {.chords = chorus, .bass = bass::gallop, .arp = arp::wave, .drums = drums::march, .level = 0.9f},
                {.chords = verse, .melody = theme, .lead = "saw lead", .bass = bass::drive, .arp = arp::sixteenths, .drums = drums::drive},
                {.chords = verse, .melody = theme, .lead = "brass", .bass = bass::gallop, .arp = arp::sixteenths, .drums = drums::rockCrash},
                {.chords = chorus, .melody = answer, .lead = "saw lead", .bass = bass::octaves, .arp = arp::sixteenths, .drums = drums::drive},
                {.chords = verse, .bass = bass::halves, .arp = arp::slow, .drums = drums::toms, .level = 0.0f, .ramp = true},
            },
            3};
}

// Level 4: the great battle, D minor, the longest piece.
Piece lastStand()
{
    const char* verse = "Dm Bb F C Dm Bb Gm A";
    // The Eb before the last A lies outside D minor and darkens the turn; the answer reaches its
    // top note, eb6, in that very bar.
    const char* chorus = "Gm Dm Bb F Gm Dm Eb A";
    const char* theme = "d5:6 a4:2 d5:4 f5:4 | g5:6 f5:2 d5:8 | c5:6 f5:2 a5:8 | g5:6 e5:2 c5:8 | "
                        "d5:6 a4:2 d5:4 f5:4 | bb5:6 a5:2 f5:8 | g5:4 a5:4 bb5:4 d6:4 | c#6:8 a5:8";
    const char* answer = "bb5:4 a5:4 g5:4 d5:4 | f5:8 e5:4 d5:4 | d5:4 f5:4 bb5:8 | a5:4 g5:4 f5:4 c5:4 | "
                         "bb5:4 a5:4 g5:4 bb5:4 | a5:8 f5:4 d5:4 | g5:4 bb5:4 eb6:4 d6:2 c6:2 | c#6:12 r:4";
    // The section with Dm Dm Bb Bb Gm Gm A A holds each chord for two bars, so neither theme nor
    // answer would fit and it has no melody. Soft sections at 0.7 and 0.75 make room for the next
    // rise; the ramp to 1.0 after the first of them is a swell. Eighteen sections of eight bars
    // give 144 bars, about 262 s at 132.
    return {"song4.mp3", 132, "warm pad", "pluck bass", "pluck", 82, 0.9f, 0.7f, 0.5f, 0.2f,
            {
                {.chords = verse, .drums = drums::toms, .level = 0.7f, .ramp = true},
                {.chords = verse, .bass = bass::eighths, .arp = arp::rise, .drums = drums::floor, .level = 0.85f},
                {.chords = verse, .melody = theme, .lead = "brass", .bass = bass::drive, .arp = arp::rise, .drums = drums::floor},
                {.chords = verse, .melody = theme, .lead = "saw lead", .bass = bass::drive, .arp = arp::sixteenths, .drums = drums::epic},
                {.chords = chorus, .melody = answer, .lead = "brass", .bass = bass::octaves, .arp = arp::sixteenths, .drums = drums::rockCrash},
                {.chords = chorus, .melody = answer, .lead = "saw lead", .bass = bass::octaves, .arp = arp::sixteenths, .drums = drums::epic},
                {.chords = verse, .arp = arp::wave, .level = 0.7f},
                {.chords = chorus, .bass = bass::whole, .arp = arp::wave, .drums = drums::march, .level = 1.0f, .ramp = true},
                {.chords = verse, .melody = theme, .lead = "square lead", .bass = bass::drive, .arp = arp::sixteenths, .drums = drums::drive},
                {.chords = chorus, .melody = answer, .lead = "brass", .bass = bass::octaves, .arp = arp::sixteenths, .drums = drums::epic},
                {.chords = "Dm Dm Bb Bb Gm Gm A A", .bass = bass::gallop, .arp = arp::sixteenths, .drums = drums::drive, .level = 0.9f},
                {.chords = verse, .melody = theme, .lead = "saw lead", .bass = bass::drive, .arp = arp::sixteenths, .drums = drums::rockCrash},
                {.chords = chorus, .melody = answer, .lead = "saw lead", .bass = bass::gallop, .arp = arp::sixteenths, .drums = drums::epic},
                {.chords = chorus, .arp = arp::wave, .level = 0.75f},
                {.chords = verse, .melody = theme, .lead = "brass", .bass = bass::drive, .arp = arp::rise, .drums = drums::floor, .level = 0.9f},
                {.chords = verse, .melody = theme, .lead = "saw lead", .leadOctave = -1, .bass = bass::gallop, .arp = arp::sixteenths, .drums = drums::epic},
                {.chords = chorus, .melody = answer, .lead = "brass", .bass = bass::octaves, .arp = arp::sixteenths, .drums = drums::rockCrash},
                {.chords = "Dm Bb Gm A Dm Dm Dm Dm", .bass = bass::whole, .arp = arp::slow, .drums = drums::toms, .level = 0.0f, .ramp = true},
            },
            3};
}

// Level 5: more planets and a wider sky, A minor, broad and hopeful.
Piece widerSky()
{
    // The verse closes on E major and the chorus on two bars of it, for the G sharp that leads to
    // A minor. The chorus also has an Em in bar 3, where the answer plays g5, not g#5.
    const char* verse = "Am F C G Am F Dm E";
    const char* chorus = "F G Em Am F G E E";
    const char* theme = "e5:4 a5:4 c6:4 b5:4 | a5:8 e5:8 | g5:4 c6:4 e6:4 d6:4 | b5:12 r:4 | "
                        "a5:4 f5:4 a5:4 c6:4 | g5:8 e5:8 | f5:4 a5:4 d6:4 c6:4 | b5:8 g#5:8";
    const char* answer = "c6:8 a5:4 f5:4 | d6:8 b5:4 g5:4 | b5:8 g5:4 e5:4 | c6:12 r:4 | "
                         "a5:4 c6:4 f6:4 c6:4 | d6:4 b5:4 g5:4 d5:4 | e5:8 g#5:8 | b5:16";
    // The middle group is played twice, giving 2 + 2 × 6 + 2 = 16 sections. In bars that is 12 +
    // 96 + 12 = 120, or about 248 s at 116. The group ends on a verse and begins with one, so its
    // second pass starts quietly again under the flute after the loud brass.
    return {"song5.mp3", 116, "warm pad", "pluck bass", "e-piano", 100, 0.6f, 0.7f, 0.45f, 0.25f,
            sequence({
                {1, {{.bars = 4, .chords = "Am F C G", .arp = arp::wave, .level = 0.75f, .ramp = true},
                     {.chords = verse, .bass = bass::halves, .arp = arp::rise, .drums = drums::ticks, .level = 0.85f}}},
                {2, {{.chords = verse, .melody = theme, .lead = "flute", .bass = bass::pulse, .arp = arp::rise, .drums = drums::soft, .level = 0.9f},
                     {.chords = verse, .melody = theme, .lead = "bell", .bass = bass::drive, .arp = arp::sixteenths, .drums = drums::rock},
                     {.chords = chorus, .melody = answer, .lead = "brass", .bass = bass::octaves, .arp = arp::sixteenths, .drums = drums::rockCrash},
                     {.chords = verse, .arp = arp::wave, .drums = drums::halfTime, .level = 0.8f},
                     {.chords = chorus, .melody = answer, .lead = "square lead", .bass = bass::pulse, .arp = arp::wave, .drums = drums::rock},
                     {.chords = verse, .melody = theme, .lead = "brass", .bass = bass::drive, .arp = arp::sixteenths, .drums = drums::rockCrash}}},
                {1, {{.chords = chorus, .melody = answer, .lead = "flute", .bass = bass::pulse, .arp = arp::wave, .drums = drums::soft, .level = 0.9f},
                     {.bars = 4, .chords = "F G Am Am", .arp = arp::slow, .level = 0.0f, .ramp = true}}},
            }),
            3};
}

// Level 6: the planets turn the other way, F sharp minor at a gallop.
Piece againstTheTurn()
{
    const char* verse = "F#m D A E F#m D Bm C#";
    const char* chorus = "D E C#m F#m D E C# C#";
    // The f5 in the last bar is the third of C sharp major, strictly an E sharp, written as the
    // natural that sounds the same. Changing it to f#5 to match the key would clash with the
    // chord.
    const char* theme = "f#5:3 c#5:3 f#5:2 a5:4 g#5:4 | f#5:3 d5:3 f#5:2 a5:8 | e5:3 c#5:3 e5:2 a5:4 c#6:4 | b5:8 g#5:8 | "
                        "f#5:3 c#5:3 f#5:2 a5:4 c#6:4 | d6:4 c#6:4 a5:4 f#5:4 | d5:4 f#5:4 b5:4 a5:4 | g#5:8 f5:8";
    const char* answer = "a5:12 f#5:4 | b5:12 g#5:4 | g#5:8 e5:4 c#5:4 | f#5:16 | "
                         "a5:8 f#5:4 d5:4 | b5:8 g#5:4 e5:4 | c#6:8 g#5:8 | g#5:16";
    // The repeated group ends in a quiet verse with toms and no bass, which sets off both its own
    // return and the chorus that follows it. With the intro and the close it comes to 8 + 2 × 56 +
    // 12 = 132 bars, 247.5 s at 128.
    return {"song6.mp3", 128, "dark pad", "pluck bass", "pluck", 88, 0.8f, 0.6f, 0.4f, 0.25f,
            sequence({
                {1, {{.chords = verse, .bass = bass::eighths, .drums = drums::ticks, .pad = false, .level = 0.85f, .ramp = true}}},
                {2, {{.chords = verse, .melody = theme, .lead = "saw lead", .bass = bass::gallop, .arp = arp::rise, .drums = drums::floor},
                     {.chords = verse, .melody = theme, .lead = "square lead", .bass = bass::drive, .arp = arp::sixteenths, .drums = drums::drive},
                     {.chords = chorus, .melody = answer, .lead = "brass", .bass = bass::octaves, .arp = arp::sixteenths, .drums = drums::rockCrash},
                     {.chords = chorus, .bass = bass::gallop, .arp = arp::wave, .drums = drums::march, .level = 0.9f},
                     {.chords = verse, .melody = theme, .lead = "saw lead", .bass = bass::gallop, .arp = arp::sixteenths, .drums = drums::epic},
                     {.chords = chorus, .melody = answer, .lead = "saw lead", .bass = bass::octaves, .arp = arp::sixteenths, .drums = drums::drive},
                     {.chords = verse, .arp = arp::wave, .drums = drums::toms, .level = 0.8f}}},
                {1, {{.chords = chorus, .melody = answer, .lead = "brass", .bass = bass::gallop, .arp = arp::sixteenths, .drums = drums::rockCrash},
                     {.bars = 4, .chords = "D E F#m F#m", .arp = arp::slow, .drums = drums::toms, .level = 0.0f, .ramp = true}}},
            }),
            3};
}

// Level 7: the dragons breed, G minor, slow and heavy.
Piece theBrood()
{
    // The two halves differ in their third chord: Cm first, Ab the second time. Bar 7 of the theme
    // starts on ab4 for that reason.
    const char* verse = "Gm Eb Cm D Gm Eb Ab D";
    const char* chorus = "Eb F Dm Gm Cm Ab D D";
    const char* theme = "g4:8 bb4:4 d5:4 | eb5:8 d5:4 c5:4 | c5:8 eb5:4 g5:4 | f#5:12 r:4 | "
                        "g5:8 f5:4 eb5:4 | d5:8 bb4:4 g4:4 | ab4:4 c5:4 eb5:4 g5:4 | f#5:8 d5:8";
    // The chorus holds D for its last two bars: the answer climbs d5, f#5, a5, c6 through the
    // first and stays on d6 for the second.
    const char* answer = "bb5:8 g5:4 eb5:4 | c6:8 a5:4 f5:4 | a5:8 f5:4 d5:4 | g5:12 r:4 | "
                         "eb5:8 g5:4 c6:4 | c6:8 ab5:4 eb5:4 | d5:4 f#5:4 a5:4 c6:4 | d6:16";
    // At 92 beats a minute a bar lasts about 2.6 s, so fewer bars fill more time: 8 + 2 × 48 + 4 =
    // 108 bars take about 282 s. The theme's second entry is set an octave lower with leadOctave
    // -1, which adds weight without another tune.
    return {"song7.mp3", 92, "dark pad", "sub bass", "pluck", 70, 1.2f, 0.8f, 0.55f, 0.3f,
            sequence({
                {1, {{.chords = verse, .bass = bass::whole, .drums = drums::toms, .level = 0.7f, .ramp = true}}},
                {2, {{.chords = verse, .melody = theme, .lead = "brass", .bass = bass::halves, .arp = arp::slow, .drums = drums::halfTime, .level = 0.85f},
                     {.chords = verse, .melody = theme, .lead = "saw lead", .leadOctave = -1, .bass = bass::pulse, .arp = arp::rise, .drums = drums::march},
                     {.chords = chorus, .melody = answer, .lead = "brass", .bass = bass::octaves, .arp = arp::wave, .drums = drums::epic},
                     {.chords = verse, .arp = arp::sparse, .drums = drums::toms, .level = 0.75f},
                     {.chords = chorus, .melody = answer, .lead = "string cluster", .bass = bass::pulse, .arp = arp::rise, .drums = drums::halfTime, .level = 0.9f},
                     {.chords = verse, .melody = theme, .lead = "brass", .bass = bass::drive, .arp = arp::sixteenths, .drums = drums::epic}}},
                {1, {{.bars = 4, .chords = "Cm D Gm Gm", .bass = bass::whole, .arp = arp::slow, .drums = drums::toms, .level = 0.0f, .ramp = true}}},
            }),
            4};
}

// Level 8: the long last night, C sharp minor, everything at once and twice over.
Piece longNight()
{
    const char* verse = "C#m A E B C#m A F#m G#";
    const char* chorus = "A B G#m C#m F#m B G# G#";
    // The last bar's c6 is the third of G sharp major, a B sharp written as the C that sounds the
    // same; the answer ends on it too. Keep it a natural.
    const char* theme = "c#5:6 g#4:2 c#5:4 e5:4 | e5:6 c#5:2 a4:8 | b4:6 e5:2 g#5:8 | f#5:6 d#5:2 b4:8 | "
                        "c#5:6 g#4:2 c#5:4 e5:4 | a5:6 g#5:2 e5:8 | f#5:4 g#5:4 a5:4 c#6:4 | c6:8 g#5:8";
    const char* answer = "a5:4 g#5:4 f#5:4 c#5:4 | f#5:8 d#5:4 b4:4 | g#5:4 b5:4 e6:8 | e6:4 d#6:4 c#6:4 g#5:4 | "
                         "a5:4 c#6:4 f#6:4 e6:4 | d#6:8 b5:4 f#5:4 | e5:4 g#5:4 b5:4 d#6:4 | c6:12 r:4";
    // The group of eight sections is played three times: 2 + 3 × 8 + 1 = 27 sections, and 16 + 192
    // + 8 = 216 bars, about 381 s at 136. One more pass would add 64 bars, nearly two minutes. The
    // close stays on C#m for its last four bars, so that the fade happens on the home chord.
    return {"song8.mp3", 136, "warm pad", "pluck bass", "pluck", 80, 0.9f, 0.7f, 0.5f, 0.2f,
            sequence({
                {1, {{.chords = verse, .drums = drums::toms, .level = 0.7f, .ramp = true},
                     {.chords = verse, .bass = bass::eighths, .arp = arp::rise, .drums = drums::floor, .level = 0.85f}}},
                {3, {{.chords = verse, .melody = theme, .lead = "brass", .bass = bass::drive, .arp = arp::rise, .drums = drums::floor},
                     {.chords = verse, .melody = theme, .lead = "saw lead", .bass = bass::gallop, .arp = arp::sixteenths, .drums = drums::epic},
                     {.chords = chorus, .melody = answer, .lead = "brass", .bass = bass::octaves, .arp = arp::sixteenths, .drums = drums::rockCrash},
                     {.chords = chorus, .melody = answer, .lead = "square lead", .bass = bass::octaves, .arp = arp::sixteenths, .drums = drums::drive},
                     {.chords = verse, .arp = arp::wave, .level = 0.75f},
                     {.chords = chorus, .bass = bass::whole, .arp = arp::wave, .drums = drums::march, .level = 1.0f, .ramp = true},
                     {.chords = verse, .melody = theme, .lead = "saw lead", .leadOctave = -1, .bass = bass::gallop, .arp = arp::sixteenths, .drums = drums::epic},
                     {.chords = chorus, .melody = answer, .lead = "brass", .bass = bass::gallop, .arp = arp::sixteenths, .drums = drums::rockCrash}}},
                {1, {{.chords = "C#m A F#m G# C#m C#m C#m C#m", .bass = bass::whole, .arp = arp::slow, .drums = drums::toms, .level = 0.0f, .ramp = true}}},
            }),
            3};
}

// The last level is won: C major, broad and bright.
Piece victory()
{
    // The verse stops on G and stays open, while the chorus ends with two bars of C and so can
    // come to rest.
    const char* verse = "C G Am F C G F G";
    const char* chorus = "F G Em Am Dm G C C";
    const char* theme = "e5:6 g5:2 c6:8 | d6:6 b5:2 g5:8 | c6:6 b5:2 a5:4 e5:4 | f5:6 a5:2 c6:8 | "
                        "e6:6 d6:2 c6:4 g5:4 | b5:6 a5:2 g5:4 d5:4 | a5:4 c6:4 f6:4 e6:4 | d6:12 r:4";
    const char* answer = "c6:8 a5:4 f5:4 | d6:8 b5:4 g5:4 | e6:8 b5:4 g5:4 | a5:12 c6:4 | "
                         "f6:8 d6:4 a5:4 | g5:4 b5:4 d6:4 f6:4 | e6:16 | c6:12 r:4";
    // The tunes are written high, up to f6, and each section that plays one lowers it by an
    // octave. The last section has no ramp and stays at 0.9, so the piece ends firmly on C instead
    // of fading. It is short: 40 bars, 96 s at 100.
    return {"song9.mp3", 100, "warm pad", "sub bass", "e-piano", 98, 0.6f, 0.7f, 0.4f, 0.2f,
            {
                {.bars = 4, .chords = "C G Am F", .arp = arp::wave, .level = 0.8f, .ramp = true},
                {.chords = verse, .melody = theme, .lead = "flute", .leadOctave = -1, .bass = bass::halves, .arp = arp::rise, .drums = drums::ticks, .level = 0.85f},
                {.chords = chorus, .melody = answer, .lead = "flute", .leadOctave = -1, .bass = bass::pulse, .arp = arp::wave, .drums = drums::soft, .level = 0.9f},
                {.chords = verse, .melody = theme, .lead = "brass", .leadOctave = -1, .bass = bass::pulse, .arp = arp::sixteenths, .drums = drums::rockCrash},
                {.chords = chorus, .melody = answer, .lead = "brass", .leadOctave = -1, .bass = bass::octaves, .arp = arp::sixteenths, .drums = drums::rock},
                {.bars = 4, .chords = "F G C C", .bass = bass::whole, .arp = arp::slow, .drums = drums::toms, .level = 0.9f},
            },
            4};
}

// The logo screens: a drone that darkens and swells into the thunder at 18.33 s, which falls on
// the third beat of the sixth bar at 72 beats a minute.
Piece omen()
{
    // Plus signs stack single notes in place of a chord name. The same six notes are written out
    // again in the section before the last, after the comma; change both together, or the chord
    // will shift as it rings on.
    const char* hit = "c1+c2+g2+c3+eb3+g3";
    // The comma splits the sixth bar into two chords, and its drums, bass and melody all strike on
    // step 8 with the second one. Five bars come before it, so the hit falls after 20 + 2 beats:
    // 22 × 60 / 72 = 18.33 s. A change to the tempo or to the bars before it would move the hit
    // off the thunder. Until then the tension comes from notes a semitone apart, c3 against db3,
    // and from rising levels.
    return {"intro1.mp3", 72, "dark pad", "sub bass", "pluck", 65.4f, 1.6f, 0.8f, 0.6f, 0,
            {
                {.bars = 2, .chords = "c2+g2+c3", .bass = bass::whole, .level = 0.7f},
                {.bars = 2, .chords = "c2+g2+c3+db3", .melody = "r:8 g4:8 | ab4:16", .lead = "string cluster", .bass = bass::whole,
                 .drums = {"", "", "", "", "x..............."}, .level = 0.75f, .ramp = true},
                {.bars = 1, .chords = "c2+g2+c3+db3+g3", .melody = "g4:8 f#4:8", .lead = "string cluster", .bass = bass::whole,
                 .drums = {"", "", "", "", "x.......x...x.x."}, .level = 0.85f, .ramp = true},
                {.bars = 1, .chords = "c2+g2+c3+db3+gb3,c1+c2+g2+c3+eb3+g3", .melody = "g4:8 c5:8", .lead = "string cluster",
                 .bass = "........1.......", .drums = {"........x.......", "", "", "........x.......", "oooooooox......."}},
                {.bars = 1, .chords = hit, .level = 0.0f, .ramp = true},
            },
            1};
}

// Under the story: quiet, a little sad, and ending on a held chord.
Piece briefing()
{
    // No section names any drums, which keeps the piece calm. The g#4 in the melody's seventh bar
    // belongs to E major and resolves to a4 in the eighth. The last section has no ramp, so its
    // two bars of Am are held at 0.8 rather than faded. In all 16 bars, 64 beats, about 53 s at
    // 72.
    return {"intro3a.mp3", 72, "glass pad", "sub bass", "e-piano", 110, 0.5f, 0.8f, 0.7f, 0.3f,
            {
                {.bars = 4, .chords = "Am F C G", .bass = bass::whole, .arp = arp::sparse, .level = 0.8f, .ramp = true},
                {.chords = "Am F C G F Dm E Am", .melody = "e5:12 d5:2 c5:2 | c5:8 a4:8 | g4:4 c5:4 e5:8 | d5:12 r:4 | "
                                                          "c5:12 a4:4 | d5:8 f5:8 | e5:8 g#4:8 | a4:16",
                 .lead = "flute", .bass = bass::halves, .arp = arp::slow, .level = 0.9f},
                {.bars = 4, .chords = "F E Am Am", .bass = bass::whole, .arp = arp::sparse, .level = 0.8f},
            },
            4};
}

}  // namespace

// The piece functions are private to this unit, so a new one reaches callers only when it is added
// to this list. Each call builds the whole score afresh and hands it over by value, so a caller
// may change its copy freely. The order is levels 1 to 8, the victory, then the two intro pieces.
std::vector<Piece> pieces()
{
    return {firstOrbit(), pressure(), siege(), lastStand(), widerSky(), againstTheTurn(), theBrood(), longNight(),
            victory(), omen(), briefing()};
}

}  // namespace sound

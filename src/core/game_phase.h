#pragma once

#include "ui/alien_encounters.h"

#include <initializer_list>
#include <span>

// The screen the game is on, and what each key and click does there. The game is in exactly one
// phase at a time; every key, click, the GUI, the autoplayer and the soak ask this module, never
// the switches below it, whether something may happen now.
//
// The phase is read from the switches that drawing and the GUI also read (`fadeValue`, `fadeMode`,
// `paused`, `helpVisible`, `gameCompleted` in core/game_state.h) and from what only the phase
// keeps (the report, the options, the night, a damaged level file, the alien cards). Where two
// screens are up at once the one on top is the phase: a damaged level, the options, the report, a
// last picture, the help, an alien card, the list of aliens, a day's picture, a fade, a pause, in
// that order. A pause under a picture or a fade holds it still.
//
// Adding a phase: a value in Phase (before Count), its name in phaseName, where it lies in
// GamePhase::current, and the phase in the rows of inputTable that act in it. Adding an input:
// a value in Input and its row.

enum class Phase {
    Fade,         // a day or night fades in or out of black; the day plays, the player waits
    Play,         // a day under way: the player builds and calls
    Paused,       // Space: the world stands, the view turns, the panel works
    Help,         // F1: the help picture over a standing world
    Report,       // R: the last day's report over a standing world
    Options,      // O: the options picture over a standing world; its keys and clicks work it
    WonPicture,   // the picture of a day won (or skipped), while the next day already plays
    LostPicture,  // the picture of a day lost, while the day plays again; 1/2/3 choose the difficulty
    EndPicture,   // the campaign won: nothing moves until Enter starts the endless night
    Night,        // the endless night under way: no next day, no day's record
    NightFade,    // the night fades in from black, or out when its sun falls; the player waits
    NightOver,    // a night lost: its score; nothing moves until Enter starts another
    Damaged,      // a level file that cannot be read: only the message, the switches and Escape
    AlienCard,    // a kind of alien seen for the first time: its card over a standing world
    AlienList,    // K: every kind met so far with its card, over a standing world
    Count
};

// The keys and clicks whose meaning depends on the phase.
enum class Input {
    Space,          // pause or go on
    F1,             // help picture
    R,              // the last day's report
    E,              // call the next group early
    N,              // skip to the next day
    F,              // game speed
    H,              // health bars
    M,              // sound
    O,              // the options picture
    OptionsChoice,  // on the options picture: arrows, Enter, a click on a row or its arrows
    Difficulty,     // 1, 2, 3
    Enter,          // an endless night
    Escape,         // quit
    RenderOptions,  // F2 to F12
    LevelBarClick,  // a left click on the level bar's next mark: call that group
    PanelClick,     // a click on the side panel or the build window
    ViewClick,      // a left click into the 3D view: choose the planet under it
    K,              // the list of the kinds of alien met
    Dismiss,        // any key or click: closes an alien card or the list
    Count
};

// The phases in which one input acts, as a set.
class PhaseSet {
public:
    constexpr PhaseSet(std::initializer_list<Phase> phases)
    {
        for (Phase p : phases) bits |= 1u << static_cast<unsigned>(p);
    }
    static constexpr PhaseSet all()
    {
        PhaseSet every{};
        every.bits = (1u << static_cast<unsigned>(Phase::Count)) - 1u;
        return every;
    }
    constexpr PhaseSet with(Phase p) const
    {
        PhaseSet more = *this;
        more.bits |= 1u << static_cast<unsigned>(p);
        return more;
    }
    constexpr PhaseSet except(PhaseSet other) const
    {
        PhaseSet rest = *this;
        rest.bits &= ~other.bits;
        return rest;
    }
    constexpr bool contains(Phase p) const { return (bits >> static_cast<unsigned>(p)) & 1u; }

private:
    unsigned bits = 0;
};

// One row of the table: an input, the keys that make it, what it does, and where it does that.
// Everywhere else it does nothing.
struct InputRow {
    Input input;
    int key;             // the key code (platform/keys.h) a press of which is this input; 0 for the rest
    const char* keys;    // for the reader: the keys or the click
    const char* does;
    PhaseSet actsIn;
};

std::span<const InputRow> inputTable();
const InputRow& inputRow(Input input);
const char* phaseName(Phase phase);
// Whether the input acts in that phase, by the table.
bool acts(Input input, Phase phase);

// The phase of the running game and the switches only it keeps. One for the program, as the
// other switches; resetGameState puts it back to its start.
class GamePhase {
public:
    Phase current() const;
    bool takes(Input input) const { return acts(input, current()); }
    // The player has a day or night to act on: building by the view, calling early.
    bool inPlay() const;
    // The player sees the world in the view, acting or paused: no fade, picture or screen over it.
    bool viewWatched() const;
    // The world moves in this phase's steps: not paused, not under the help, the report or the options, not on
    // a last picture or a damaged level.
    bool worldMoves() const;
    // The fade and the level changes move: everywhere the world moves, and under the help and the
    // options (they stand the world still, but a picture keeps counting down behind them).
    bool fadeMoves() const;
    // Nothing updates but the switches: the end picture, a night's last picture, a damaged level,
    // also with the report over them.
    bool frozen() const;

    bool reportShown = false;   // R, once a day has ended
    bool optionsShown = false;  // O
    bool night = false;         // an endless night is under way, its fade-in and fade-out included
    bool levelDamaged = false;  // the current level file opened but could not be read
    // The kinds of alien met in this game and their cards; only a game on screen meets them (the
    // autoplayer never does). A card or the list is a screen of its own.
    AlienEncounters aliens;
};

extern GamePhase gamePhase;

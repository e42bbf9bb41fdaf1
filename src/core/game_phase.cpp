#include "core/game_phase.h"

#include "core/game_state.h"
#include "platform/keys.h"

#include <algorithm>
#include <iterator>

GamePhase gamePhase;

namespace {

using P = Phase;

// Where the player acts on a day or a night.
constexpr PhaseSet Acting = {P::Play, P::Night};
// Where the player looks at the view with the world on it: acting, or pausing to look closer.
constexpr PhaseSet Watching = Acting.with(P::Paused);
// A day or night that runs, with or without the player: the steps play or stand paused.
constexpr PhaseSet Running = {P::Fade, P::Play, P::Paused, P::WonPicture, P::LostPicture, P::Night, P::NightFade};
// The screens on which nothing updates but the switches.
constexpr PhaseSet Frozen = {P::EndPicture, P::NightOver, P::Damaged};
// An alien card or the list over a standing world: any key or click closes it and does nothing else.
constexpr PhaseSet Cards = {P::AlienCard, P::AlienList};

// What each input does, and in which phases. The help, the report and the options cover the game
// and take only their own keys and the switches (the report not over the options, which lie on
// top); a pause holds the day, so it takes no order for it (a call, a skip); a night has no next
// day to skip to.
const InputRow inputs[] = {
    // input              key         keys            does                                    acts in
    {Input::Space,         key::Space, "Space",        "pauses, or goes on",                    Running},
    {Input::F1,            key::F1,    "F1",           "shows or hides the help picture",       Running.with(P::Help)},
    {Input::R,             'R',        "R",            "shows or hides the last day's report",  PhaseSet::all().except({P::Damaged, P::Options}).except(Cards)},
    {Input::E,             'E',        "E",            "calls the next group now, for a bonus", Acting},
    {Input::N,             'N',        "N",            "skips to the next day",                 {P::Fade, P::Play, P::WonPicture, P::LostPicture}},
    {Input::F,             'F',        "F",            "game speed 1x, 2x, 3x",                 PhaseSet::all().except(Frozen).except(Cards)},
    {Input::H,             'H',        "H",            "health bars on or off",                 PhaseSet::all().except(Frozen).except(Cards)},
    {Input::M,             'M',        "M",            "sound on or off",                       PhaseSet::all().except(Frozen).except(Cards)},
    {Input::O,             'O',        "O",            "shows or hides the options picture",    Running.with(P::Options)},
    {Input::OptionsChoice, 0,          "arrows, Enter, click on the options", "chooses and changes an option", {P::Options}},
    {Input::Difficulty,    0,          "1, 2, 3",      "chooses the difficulty of the day again", {P::LostPicture}},
    {Input::Enter,         key::Enter, "Enter",        "starts an endless night",               {P::EndPicture, P::NightOver}},
    {Input::Escape,        key::Escape, "Escape",      "quits",                                 PhaseSet::all()},
    {Input::RenderOptions, 0,          "F2 to F12",    "render options",                        PhaseSet::all()},
    {Input::LevelBarClick, 0,          "click on the level bar's next mark", "calls that group now", Acting},
    {Input::PanelClick,    0,          "click on the panel", "chooses, builds, demolishes",     PhaseSet::all().except(Frozen).except(Cards)},
    {Input::ViewClick,     0,          "click into the view", "chooses the planet under it",    Watching},
    {Input::K,             'K',        "K",            "shows the kinds of alien met",          Running},
    {Input::Dismiss,       0,          "any key or click", "closes the alien card or the list", Cards},
};
static_assert(std::size(inputs) == static_cast<size_t>(Input::Count), "one row for every input");

const char* const phaseNames[] = {"fade", "play", "paused", "help", "report", "options", "won picture", "lost picture",
                                  "end picture", "night", "night fade", "night over", "damaged level",
                                  "alien card", "alien list"};
static_assert(std::size(phaseNames) == static_cast<size_t>(Phase::Count), "a name for every phase");

}  // namespace

std::span<const InputRow> inputTable() { return inputs; }

const InputRow& inputRow(Input input)
{
    return *std::find_if(std::begin(inputs), std::end(inputs), [input](const InputRow& row) { return row.input == input; });
}

const char* phaseName(Phase phase) { return phaseNames[static_cast<size_t>(phase)]; }

bool acts(Input input, Phase phase) { return inputRow(input).actsIn.contains(phase); }

Phase GamePhase::current() const
{
    if (levelDamaged) return Phase::Damaged;
    if (optionsShown) return Phase::Options;
    if (reportShown) return Phase::Report;
    if (gameCompleted) return fadeMode == FadeNightOver ? Phase::NightOver : Phase::EndPicture;
    if (helpVisible) return Phase::Help;
    if (aliens.cardShown()) return Phase::AlienCard;
    if (aliens.listShown()) return Phase::AlienList;
    if (fadeValue > 255) return fadeMode == FadeSunDestroyed ? Phase::LostPicture : Phase::WonPicture;
    if (fadeValue > 0) return night ? Phase::NightFade : Phase::Fade;
    if (paused) return Phase::Paused;
    return night ? Phase::Night : Phase::Play;
}

bool GamePhase::inPlay() const { return Acting.contains(current()); }

bool GamePhase::viewWatched() const { return Watching.contains(current()); }

// Also under the report, which may cover a last picture.
bool GamePhase::frozen() const { return levelDamaged || gameCompleted; }

bool GamePhase::fadeMoves() const { return !paused && !frozen(); }

bool GamePhase::worldMoves() const
{
    return fadeMoves() && !helpVisible && !reportShown && !optionsShown && !aliens.holdsPlay();
}

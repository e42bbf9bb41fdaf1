/*
 * Steps through a fixed table of hints as the player gets further. Each update raises the furthest
 * step reached and adds to the current hint's time, then moves the index on while both of that
 * hint's conditions are met.
 */
#include "ui/first_day_hints.h"

#include "language/language.h"

#include <algorithm>

namespace {

// clang-format off
const HintRow hintTable[] = {
    // lines                                                                                      points at               leaves after                     seconds
    {{N_("Klicke rechts auf ein Turmbild,"), N_("um einen Turm zu bauen.")},                      HintTarget::TowerPictures, PlayerStep::OpenedBuildWindow, 0.0f},
    {{N_("Waehle einen Planeten: oben im Fenster"), N_("oder mit einem Klick im All.")},          HintTarget::BuildWindow,   PlayerStep::ChoseAPlanet,      0.0f},
    {{N_("Klicke auf build: der Turm kommt"), N_("auf den gewaehlten Planeten.")},                HintTarget::BuildWindow,   PlayerStep::BuiltATower,       0.0f},
    {{N_("Tuerme feuern von selbst."), N_("Mehr Tuerme, mehr Reichweite.")},                      HintTarget::MessageArea,   PlayerStep::ShotOneDown,       6.0f},
    {{N_("Leertaste: Pause   F: Tempo 1x/2x/3x"), N_("E: naechste Gruppe jetzt   R: Bericht nach dem Tag")}, HintTarget::MessageArea, PlayerStep::ShotOneDown, 12.0f},
};
// clang-format on

}  // namespace

std::span<const HintRow> firstDayHintTable() { return hintTable; }

void FirstDayHints::update(PlayerStep reached, float seconds)
{
    // Taking the maximum lets a caller report an earlier step again without undoing progress.
    furthest = std::max(furthest, reached);
    if (stopped) return;
    shownFor += seconds;
    // Several hints can go in one call: a player who has already built a tower passes the first
    // three at once. The time restarts for each, so the last two need their 6 and 12 seconds
    // separately.
    while (index < std::size(hintTable) && furthest >= hintTable[index].endsWith &&
           shownFor >= hintTable[index].leastSeconds) {
        ++index;
        shownFor = 0.0f;
    }
}

const HintRow* FirstDayHints::current() const
{
    return stopped || index >= std::size(hintTable) ? nullptr : &hintTable[index];
}

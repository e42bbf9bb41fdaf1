// The day's schedule as the player may change it: the next spawn group called in early.
#include "core/game.h"

#include "core/game_phase.h"
#include "core/game_state.h"
#include "language/language.h"
#include "ui/mygui.h"
#include "world/enemy_manager.h"
#include "world/level.h"
#include "world/planet.h"
#include "world/spawn_point.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Steps counted ahead for the ghost at most (an hour of play): a level file may put a start
// anywhere, and far enough out a float clock no longer moves by a step.
constexpr int MostStepsAhead = 180000;

}  // namespace

float Game::dayEnd() const
{
    const float end = static_cast<float>(level->duration);
    if (calledEarly <= 0.0f) return end;
    // A group that started before a call keeps its pace, and the day must not end in a lull
    // between two of its aliens: not before the last alien of any group has appeared.
    return std::max(end - calledEarly, level->lastAppearance() + StepSeconds);
}

float Game::firstWaitingStart(bool fromNow) const
{
    if (!level) return -1.0f;
    float next = -1.0f;
    for (const SpawnPoint* spawnPoint : level->activeSpawnPoints()) {
        const SpawnPoint& point = *spawnPoint;
        const bool ahead = fromNow ? point.startTime >= levelTime : point.startTime > levelTime;
        if (ahead && point.spawned == 0 && point.count > 0 && (next < 0.0f || point.startTime < next))
            next = point.startTime;
    }
    return next;
}

// A group called a moment ago starts now and appears in the next step: it is still the next one
// to watch for, but calling it again would skip nothing.
float Game::nextGroupStart() const { return firstWaitingStart(true); }

int Game::callNextGroup()
{
    if (!level || !gamePhase.inPlay()) return -1;
    if (night && !night->takesCall(*level, levelTime, static_cast<int>(EnemyManager::instance().enemies().size()))) {
        say(language::translated("Der Himmel ist voll"));
        return -1;
    }
    const float start = firstWaitingStart(false);
    if (start < 0.0f) {
        say(language::translated("Keine Gruppe mehr im Anflug"));
        return -1;
    }
    const float skipped = start - levelTime;
    for (SpawnPoint* point : level->activeSpawnPoints()) {
        if (point->startTime <= levelTime || point->spawned != 0) continue;
        // The called group itself starts exactly now, whatever the subtraction rounds to.
        point->startTime = point->startTime == start ? levelTime : std::max(levelTime, point->startTime - skipped);
    }
    calledEarly += skipped;
    // The night's waves still to be made come as much sooner; its bar, if it had one, is its own.
    if (night)
        night->called(skipped);
    else if (gui)
        gui->setLevel(level);  // the bar's marks move with the starts
    const float paidSeconds = std::clamp(skipped, 0.0f, MostSecondsPaid);
    const int bonus = static_cast<int>(std::lround(paidSeconds * CallBonusPerSecond));
    ledger.record(Ledger::Entry::Bonus, bonus);
    say(language::translated("Naechste Gruppe jetzt: +%s Credits", std::to_string(bonus)));
    return bonus;
}

int Game::stepsUntilNextGroup() const
{
    const float start = nextGroupStart();
    if (start < 0.0f) return -1;
    // The same additions step() makes, and the same test spawnEnemies() makes after them.
    float time = levelTime;
    for (int steps = 1; steps <= MostStepsAhead; ++steps) {
        time += StepSeconds;
        if (time > start) return steps;
    }
    return -1;
}

bool Game::positionAtNextGroup(const Planet& planet, Vector& where) const
{
    const int steps = stepsUntilNextGroup();
    if (steps < 0) return false;
    where = planet.positionInSteps(steps, StepSeconds);
    return true;
}

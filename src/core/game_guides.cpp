// What the game tells a new player: the first day's hints and a card for each kind of alien the
// first time it comes into the view.
#include "core/game.h"

#include "core/game_phase.h"
#include "core/game_state.h"
#include "math/screen.h"
#include "render/world_projection.h"
#include "ui/gui_state.h"
#include "ui/mygui.h"
#include "world/enemy.h"
#include "world/enemy_manager.h"
#include "world/level.h"
#include "world/planet.h"

void Game::sightAliens()
{
    // Seen where the player looks at a day or a night, not under a fade, a picture or the help.
    if (!gui || !view.captured() || !gamePhase.viewWatched()) return;
    AlienEncounters& encounters = gamePhase.aliens;
    for (const Enemy* enemy : EnemyManager::instance().enemies()) {
        const char* kind = enemyKind(enemy->typeKey.c_str());
        if (!kind || enemy->finished || encounters.hasMet(kind)) continue;
        float x = 0.0f, y = 0.0f;
        if (view.project(enemy->position, x, y) && x >= 0.0f && x < worldViewWidth && y >= 0.0f && y < screenHeight)
            encounters.sighted(kind);
    }
}

PlayerStep Game::playerStep() const
{
    if (kills > 0) return PlayerStep::ShotOneDown;
    for (int i = 0; i < activePlanets(); ++i)
        if (level->planets[i]->lastTower()) return PlayerStep::BuiltATower;
    if (guiState.planetChosen) return PlayerStep::ChoseAPlanet;
    if (guiState.buildWindowVisible) return PlayerStep::OpenedBuildWindow;
    return PlayerStep::Nothing;
}

void Game::teach(float seconds)
{
    if (!gui) return;
    // Only the first day teaches, and only the first time it is played: a day won or skipped, or
    // the night, ends the hints for the game (a lost first day goes on where it was).
    if (levelNumber != 1 || night) hints.stop();
    const bool shown = level && fadeValue == 0 && chosenDifficulty != Difficulty::Veteran;
    const bool playing = shown && gamePhase.current() == Phase::Play;
    hints.update(level ? playerStep() : PlayerStep::Nothing, playing ? seconds : 0.0f);
    gui->showHint(shown ? hints.current() : nullptr);
}

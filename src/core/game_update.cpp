// One frame of play: keys, level progression and the simulation steps.
#include "core/game.h"

#include "audio/sound.h"
#include "effects/hit.h"
#include "combat/laser.h"
#include "effects/particle_system.h"
#include "core/frame_timer.h"
#include "core/game_phase.h"
#include "core/game_state.h"
#include "core/render_options.h"
#include "language/language.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "render/camera.h"
#include "ui/glfw_input.h"
#include "ui/mygui.h"
#include "world/enemy.h"
#include "world/enemy_manager.h"
#include "world/level.h"
#include "world/planet.h"
#include "world/spawn_point.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>

namespace {

// The camera, which follows the player's hands, moves with the frame; play moves in whole steps.
constexpr float Step = Game::StepSeconds;
// A frame time that misses a whole step by less than this (timer rounding) still makes the step.
constexpr double StepSlack = 1e-6;
constexpr int MaxGameSpeed = PlayerOptions::MaxGameSpeed;
// Game time one frame plays at most, whatever the speed.
constexpr double MaxFrameSeconds = 0.25;

}  // namespace

void Game::say(const std::string& text)
{
    if (gui) gui->showMessage(text, 1.5f);
}

void Game::update(const FrameTimer& timer, const FrameInput& input)
{
    const double dt = timer.delta();
    enemyRemovedThisFrame = false;
    if (renderOptions && gamePhase.takes(Input::RenderOptions))
        renderOptions->update(static_cast<float>(dt), timer.framesPerSecond(), input);
    const bool frozenBefore = gamePhase.frozen();
    actOnKeys(input);
    if (!level || frozenBefore || gamePhase.frozen()) {
        // The GUI's update, the only reader of the widget library's input, no longer runs: without
        // this every mouse move would wait in the queue until the game quits.
        GLFWInput::clearQueues();
        return;
    }

    camera.update(static_cast<float>(dt), input);  // the view can be turned on a paused game
    // A faster game plays more steps in a frame: a day plays out exactly the same, step for step,
    // only sooner. The fade and the pictures between the days move with the steps, so the player
    // may act after the same share of a day at any speed. The camera and the GUI keep to the real
    // clock. A paused game commits to nothing: a skip asked for meanwhile waits for the pause.
    // The frame ends early at the step that decides the day or changes the level, and the steps
    // it did not play wait for the next frame: whoever looks between frames (the player, the
    // autoplayer) sees that moment at every speed and frame rate.
    const int steps = wholeSteps(dt * gameSpeed);
    const bool decidedBefore = dayDecided();
    LevelChange change = LevelChange::None;
    for (int i = 0; i < steps; ++i) {
        if (gamePhase.fadeMoves()) change = progressBeforeSteps();
        step(Step);
        if (change != LevelChange::None || (!decidedBefore && dayDecided())) {
            unsteppedTime += Step * (steps - i - 1);
            break;
        }
    }
    if (enemyRemovedThisFrame) playExplosionSound();

    sightAliens();
    if (gui) {
        const std::optional<NightScore> nightShown = night ? std::optional(night->score) : std::nullopt;
        const bool overPlay =
            helpVisible || gamePhase.reportShown || gamePhase.optionsShown || gamePhase.aliens.holdsPlay();
        gui->update(static_cast<float>(dt), {balance(), sunHealth, levelTime, paused, overPlay, gameSpeed, lastMouseX,
                                             lastMouseY, nextGroupStart(), nightShown});
    }
    teach(static_cast<float>(dt));  // after the GUI's update, which hands on this frame's clicks
    progressAfterSteps(change);
}

bool Game::dayDecided() const { return sunHealth <= 0.0f || levelComplete(); }

int Game::wholeSteps(double seconds)
{
    // What a frame leaves short of a whole step is played in the next frame.
    unsteppedTime += seconds;
    int steps = 0;
    while (unsteppedTime >= Step - StepSlack) {
        ++steps;
        unsteppedTime -= Step;
    }
    unsteppedTime = std::max(0.0, unsteppedTime);
    // A stall (a suspended laptop, a dragged window) is not played back at once: a frame plays at
    // most MaxFrameSeconds of game time and drops the rest.
    const int most = static_cast<int>(MaxFrameSeconds / Step + StepSlack);
    if (steps > most) {
        steps = most;
        unsteppedTime = 0.0;
    }
    return steps;
}

void Game::actOnKeys(const FrameInput& input)
{
    // Every key acts on the screen the frame began on, by the phase's table.
    const Phase phase = gamePhase.current();
    const auto pressed = [&](Input what) { return acts(what, phase) && input.pressed(inputRow(what).key); };
    if (pressed(Input::Space)) paused = !paused;
    if (pressed(Input::F1)) helpVisible = !helpVisible;
    if (pressed(Input::R)) toggleReport();
    if (pressed(Input::O)) toggleOptions();
    if (acts(Input::OptionsChoice, phase)) chooseOptions(input);
    if (acts(Input::Difficulty, phase)) {
        if (const DifficultyRow* row = pressedDifficulty(input)) setDifficulty(row->difficulty);
    }
    if (pressed(Input::N)) skipLevelRequested = true;
    if (pressed(Input::F)) {
        gameSpeed = gameSpeed % MaxGameSpeed + 1;
        say(language::translated("Spielgeschwindigkeit: %s", std::to_string(gameSpeed) + "x"));
    }
    if (pressed(Input::H)) {
        healthBarsVisible = !healthBarsVisible;
        say(language::translated(healthBarsVisible ? N_("Lebensbalken ein") : N_("Lebensbalken aus")));
    }
    if (pressed(Input::E)) callNextGroup();
    if (pressed(Input::K) && gui) gamePhase.aliens.openList();
    if (acts(Input::Dismiss, phase) && input.anyPressed()) gamePhase.aliens.dismiss();
    if (pressed(Input::M)) {
        soundSystem.setMuted(!soundSystem.isMuted());
        say(language::translated(soundSystem.isMuted() ? N_("Ton aus") : N_("Ton ein")));
    }
    // Every night the player starts is another one.
    if (pressed(Input::Enter)) startEndlessNight(std::random_device{}());
}

void Game::toggleReport()
{
    if (lastDay()) {
        gamePhase.reportShown = !gamePhase.reportShown;
    } else {
        say(language::translated("Der Bericht kommt nach dem ersten Tag."));
    }
}

void Game::step(float dt)
{
    if (!gamePhase.worldMoves()) return;

    sun.update(dt);
    for (Planet* planet : level->activePlanets()) planet->update(dt);
    Laser::instance().update(dt);
    levelTime += dt;
    ++levelSteps;
    if (night) night->extend(*level, levelTime);
    spawnEnemies();
    removeFinishedEnemies();
    if (night && sunHealth > 0.0f) night->score = {levelTime, kills};

    // A dragon's brood joins the list during this walk; it gets its first update in the next step.
    std::vector<Enemy*>& enemies = EnemyManager::instance().enemies();
    const size_t walked = enemies.size();
    for (size_t i = 0; i < walked; ++i) enemies[i]->update(dt);

    explosions.update(dt);
    hits().update(dt);
    tally.stepped(levelSteps, sunHealth);
}

void Game::spawnEnemies()
{
    const std::span<SpawnPoint* const> points = level->activeSpawnPoints();
    for (std::size_t i = 0; i < points.size(); ++i) {
        SpawnPoint& point = *points[i];
        // A full night sky holds the waves back; they come as room is made, and a frame's cost stays bounded.
        if (night && !EndlessNight::roomFor(static_cast<int>(EnemyManager::instance().enemies().size()))) return;
        if (!(levelTime > point.startTime && point.spawned < point.count &&
              levelTime > point.startTime + static_cast<float>(point.spawned) * point.interval))
            continue;
        ++point.spawned;
        if (!isEnemyType(point.enemyType.c_str())) {
            // A level file can name anything; an unknown alien simply does not come, and the wave
            // still counts down so the level can end.
            std::fprintf(stderr, "[warn] [game] unknown enemy type \"%s\" in spawn point %d, skipped\n",
                         point.enemyType.c_str(), static_cast<int>(i) + 1);
            continue;
        }
        auto* enemy = new Enemy(point.enemyType.c_str(), point.position);
        enemy->toughen(today().alienHealth * point.toughness);
        EnemyManager::instance().add(enemy);
    }
}

void Game::removeFinishedEnemies()
{
    std::vector<Enemy*>& enemies = EnemyManager::instance().enemies();
    for (size_t i = 0; i < enemies.size();) {
        Enemy* enemy = enemies[i];
        if (!enemy->finished) {
            ++i;
            continue;
        }
        explosions.start(enemy->position, ParticleTexturePath, false);
        const float sunDamage = enemy->killed ? 0.0f : enemy->sunDamage * today().sunDamage;
        tally.finished(*enemy, sunDamage);
        if (enemy->killed) {
            ledger.record(Ledger::Entry::Reward, scaledCredits(enemy->reward, mode().rewards));
            ++kills;
        } else {
            ++arrivals;
            sunHealth -= sunDamage;
            sun.setHealthRatio(sunHealth / level->maxSunHealth);
        }
        enemyRemovedThisFrame = true;
        enemies.erase(enemies.begin() + static_cast<long>(i));
        delete enemy;
    }
}

void Game::playExplosionSound() const
{
    // A little variety so a burst of kills does not sound like one sample on repeat. It comes once
    // per frame, and frames come at the display's rate: drawn from the C library's generator it
    // would change the aliens' random turns with the frame rate, so it has a generator of its own.
    static std::minstd_rand variety;
    const int a = static_cast<int>(variety() & 0x7fffffff);
    const int b = static_cast<int>(variety() & 0x7fffffff);
    const float pitch = 1.0f + static_cast<float>(a % 15 - 5) / 20.0f;
    const float gain = 0.8f + static_cast<float>(b % 10 - 5) / 50.0f;
    soundSystem.play(explosionSound, pitch, gain);
}

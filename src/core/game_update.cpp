// One frame of play: keys, level progression and the simulation steps.
#include "core/game.h"

#include "audio/sound.h"
#include "effects/hit.h"
#include "combat/laser.h"
#include "effects/particle_system.h"
#include "core/frame_timer.h"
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

}  // namespace

void Game::say(const std::string& text)
{
    if (gui) gui->showMessage(text, 1.5f);
}

void Game::update(const FrameTimer& timer, const FrameInput& input)
{
    const double dt = timer.delta();
    enemyRemovedThisFrame = false;
    // The options switch on every screen, the last picture and a damaged level's message included.
    if (renderOptions) renderOptions->update(static_cast<float>(dt), timer.framesPerSecond(), input);
    if (gameCompleted) toggleReport(input);  // the last day's report also over the end picture
    if (gameCompleted || levelUnreadable) {
        // The GUI's update, the only reader of the widget library's input, no longer runs: without
        // this every mouse move would wait in the queue until the game quits.
        GLFWInput::clearQueues();
        // Every night the player starts is another one.
        if (gameCompleted && input.pressed(key::Enter)) startEndlessNight(std::random_device{}());
        return;
    }

    actOnKeys(input);
    camera.update(static_cast<float>(dt), input);  // the view can be turned on a paused game
    const int steps = wholeSteps(dt);
    // The fade moves once per step too, so the pictures between the days last as long and leave
    // as much of the day to play at any frame rate. A paused game commits to nothing: a skip asked
    // for meanwhile waits for the pause to end.
    LevelChange change = LevelChange::None;
    for (int i = 0; i < steps && !paused && change == LevelChange::None; ++i) change = progressBeforeSteps();

    // A faster game plays the frame's steps over again, step for step and explosion sound for
    // explosion sound as at 1x, so a day plays out exactly the same, only sooner. The camera and
    // the GUI keep to the real clock.
    bool removedAny = false;
    for (int pass = 0; pass < gameSpeed; ++pass) {
        enemyRemovedThisFrame = false;
        for (int i = 0; i < steps; ++i) step(Step);
        if (enemyRemovedThisFrame) playExplosionSound();
        removedAny = removedAny || enemyRemovedThisFrame;
    }
    enemyRemovedThisFrame = removedAny;

    if (gui) {
        const std::optional<NightScore> nightShown = night ? std::optional(night->score) : std::nullopt;
        gui->update(static_cast<float>(dt), {credits, sunHealth, levelTime, paused, helpVisible || reportVisible || optionsVisible, gameSpeed,
                                             lastMouseX, lastMouseY, nextGroupStart(), nightShown});
    }
    progressAfterSteps(change);
}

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
    return steps;
}

void Game::actOnKeys(const FrameInput& input)
{
    if (input.pressed(key::Space)) paused = !paused;
    if (input.pressed(key::F1)) helpVisible = !helpVisible;
    toggleReport(input);
    updateOptions(input);
    // The difficulty is chosen again on the picture of a lost day (a fade above 255), before the
    // restarted day is played.
    if (fadeMode == FadeSunDestroyed && fadeValue > 255) {
        if (const DifficultyRow* row = pressedDifficulty(input)) setDifficulty(row->difficulty);
    }
    if (input.pressed('N') && !night) skipLevelRequested = true;  // a night has no next day to skip to
    if (input.pressed('F')) {
        gameSpeed = gameSpeed % MaxGameSpeed + 1;
        say(language::translated("Spielgeschwindigkeit: %s", std::to_string(gameSpeed) + "x"));
    }
    if (input.pressed('H')) {
        healthBarsVisible = !healthBarsVisible;
        say(language::translated(healthBarsVisible ? N_("Lebensbalken ein") : N_("Lebensbalken aus")));
    }
    if (input.pressed('E')) callNextGroup();
    if (input.pressed('M')) {
        soundSystem.setMuted(!soundSystem.isMuted());
        say(language::translated(soundSystem.isMuted() ? N_("Ton aus") : N_("Ton ein")));
    }
}

void Game::toggleReport(const FrameInput& input)
{
    if (!input.pressed('R')) return;
    if (lastDay()) {
        reportVisible = !reportVisible;
    } else {
        say(language::translated("Der Bericht kommt nach dem ersten Tag."));
    }
}

void Game::step(float dt)
{
    if (paused || helpVisible || reportVisible || optionsVisible) return;

    sun.update(dt);
    for (int i = 0; i < activePlanets(); ++i) level->planets[i]->update(dt);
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
    for (int i = 0; i < activeSpawnPoints(); ++i) {
        SpawnPoint& point = *level->spawnPoints[i];
        if (!(levelTime > point.startTime && point.spawned < point.count &&
              levelTime > point.startTime + static_cast<float>(point.spawned) * point.interval))
            continue;
        ++point.spawned;
        if (!isEnemyType(point.enemyType.c_str())) {
            // A level file can name anything; an unknown alien simply does not come, and the wave
            // still counts down so the level can end.
            std::fprintf(stderr, "[warn] [game] unknown enemy type \"%s\" in spawn point %d, skipped\n",
                         point.enemyType.c_str(), i + 1);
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
        const int reward = enemy->killed ? scaledCredits(enemy->reward, mode().rewards) : 0;
        const float sunDamage = enemy->killed ? 0.0f : enemy->sunDamage * today().sunDamage;
        tally.finished(*enemy, reward, sunDamage);
        if (enemy->killed) {
            credits += reward;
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

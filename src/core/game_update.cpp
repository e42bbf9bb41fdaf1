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

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The longest simulation step: everything moves and ages in steps of at most this length.
constexpr float MaxStep = 0.02f;
constexpr int MaxGameSpeed = 3;

// The switches confirm themselves in the panel's message line, as the render options do.
void say(const std::string& text)
{
    if (gui) gui->showMessage(text, 1.5f);
}

}  // namespace

void Game::update(const FrameTimer& timer, const FrameInput& input)
{
    const double dt = timer.delta();
    enemyRemovedThisFrame = false;
    // The options switch on every screen, the last picture and a damaged level's message included.
    if (renderOptions) renderOptions->update(static_cast<float>(dt), timer.framesPerSecond(), input);
    if (gameCompleted || levelUnreadable) {
        // The GUI's update, the only reader of the widget library's input, no longer runs: without
        // this every mouse move would wait in the queue until the game quits.
        GLFWInput::clearQueues();
        return;
    }

    actOnKeys(input);
    camera.update(static_cast<float>(dt), input);  // the view can be turned on a paused game
    // A paused game commits to nothing: a skip asked for meanwhile waits for the pause to end.
    const LevelChange change = paused ? LevelChange::None : progressBeforeSteps();

    // A faster game plays the frame's time over again, step for step and explosion sound for
    // explosion sound as at 1x, so a day plays out exactly the same, only sooner. The camera and
    // the GUI keep to the real clock.
    bool removedAny = false;
    for (int pass = 0; pass < gameSpeed; ++pass) {
        enemyRemovedThisFrame = false;
        simulate(static_cast<float>(dt));
        if (enemyRemovedThisFrame) playExplosionSound();
        removedAny = removedAny || enemyRemovedThisFrame;
    }
    enemyRemovedThisFrame = removedAny;

    if (gui) gui->update(lastStepLength, {credits, sunHealth, levelTime, paused, helpVisible, gameSpeed, lastMouseX, lastMouseY});
    progressAfterSteps(change);
}

void Game::simulate(float seconds)
{
    float remaining = seconds;
    do {
        lastStepLength = remaining <= MaxStep ? remaining : MaxStep;
        step(lastStepLength);
        remaining = static_cast<float>(static_cast<double>(remaining) - 0.02);
    } while (remaining > 0.0f);
}

void Game::actOnKeys(const FrameInput& input)
{
    if (input.pressed(key::Space)) paused = !paused;
    if (input.pressed(key::F1)) helpVisible = !helpVisible;
    if (input.pressed('N')) skipLevelRequested = true;
    if (input.pressed('F')) {
        gameSpeed = gameSpeed % MaxGameSpeed + 1;
        say(language::translated("Spielgeschwindigkeit: %s", std::to_string(gameSpeed) + "x"));
    }
    if (input.pressed('H')) {
        healthBarsVisible = !healthBarsVisible;
        say(language::translated(healthBarsVisible ? N_("Lebensbalken ein") : N_("Lebensbalken aus")));
    }
    if (input.pressed('M')) {
        soundSystem.setMuted(!soundSystem.isMuted());
        say(language::translated(soundSystem.isMuted() ? N_("Ton aus") : N_("Ton ein")));
    }
}

void Game::step(float dt)
{
    if (paused || helpVisible) return;

    sun.update(dt);
    for (int i = 0; i < activePlanets(); ++i) level->planets[i]->update(dt);
    Laser::instance().update(dt);
    levelTime += dt;
    spawnEnemies();
    removeFinishedEnemies();

    // A dragon's brood joins the list during this walk; it gets its first update in the next step.
    std::vector<Enemy*>& enemies = EnemyManager::instance().enemies();
    const size_t walked = enemies.size();
    for (size_t i = 0; i < walked; ++i) enemies[i]->update(dt);

    explosions.update(dt);
    hits().update(dt);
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
        EnemyManager::instance().add(new Enemy(point.enemyType.c_str(), point.position));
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
        if (enemy->killed) {
            credits += enemy->reward;
        } else {
            sunHealth -= enemy->sunDamage;
            sun.setHealthRatio(sunHealth / level->maxSunHealth);
        }
        enemyRemovedThisFrame = true;
        enemies.erase(enemies.begin() + static_cast<long>(i));
        delete enemy;
    }
}

void Game::playExplosionSound() const
{
    // A little variety so a burst of kills does not sound like one sample on repeat.
    const int a = std::rand();
    const int b = std::rand();
    const float pitch = 1.0f + static_cast<float>(a % 15 - 5) / 20.0f;
    const float gain = 0.8f + static_cast<float>(b % 10 - 5) / 50.0f;
    soundSystem.play(explosionSound, pitch, gain);
}

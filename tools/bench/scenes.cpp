#include "scenes.h"

#include "audio/sound.h"
#include "effects/hit.h"
#include "effects/particle_system.h"
#include "core/frame_timer.h"
#include "core/game.h"
#include "core/game_phase.h"
#include "core/game_state.h"
#include "world/enemy.h"
#include "world/enemy_manager.h"
#include "world/level.h"
#include "world/planet.h"
#include "world/spawn_point.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr unsigned FixedSeed = 20261213u;
constexpr int StressExplosions = 64;
constexpr int StressHits = 1000;
constexpr int TowersBuilt = 10;
const char* const TowerTypes[] = {"BaseTower", "MageTower", "FrostTower", "SplashTower", "LaserTower"};

// A step of play as a player sees it: a new alien's card, which holds play, is read at once.
void playStep(Game& game, const FrameTimer& timer)
{
    if (gamePhase.takes(Input::Dismiss)) gamePhase.aliens.dismiss();
    game.update(timer);
}

}  // namespace

const FrameTimer& stepTimer()
{
    static const FrameTimer timer = FrameTimer::fixedFrames(BenchStep);
    return timer;
}

void advance(Game& game, float seconds)
{
    // Minutes of play pass here in seconds, faster than sound effects finish; without a stop now
    // and then they would take every OpenAL source, which play in real time never does.
    int steps = 0;
    for (float t = 0.0f; t < seconds; t += BenchStep) {
        playStep(game, stepTimer());
        if (++steps % 50 == 0) soundSystem.stopAllSounds();
    }
}

void clearEffectsAndHits(Game& game)
{
    game.explosions.clear();  // ages too: a stale one would end the next explosion in its slot at once
    hits().clear();
}

namespace {

void buildTowers(Game& game)
{
    int built = 0;
    for (int round = 0; round < 6 && built < TowersBuilt; ++round)
        for (Planet* planet : game.level->activePlanets())
            if (built < TowersBuilt && planet->addTower(TowerTypes[built % 5])) ++built;
}

void resetScene(Game& game)
{
    std::srand(FixedSeed);
    EffectRandom::restartCount();
    clearEffectsAndHits(game);
    resetGameState();
}

}  // namespace

void startDay(Game& game, int day)
{
    resetScene(game);
    levelNumber = day;
    if (game.loadLevel()) {
        std::fprintf(stderr, "[Error] level %d is missing from data/levels\n", day);
        std::exit(1);
    }
    game.startLevel();
    fadeValue = 0;
    buildTowers(game);
}

void startLevel4(Game& game) { startDay(game, 4); }

void startNightPlayedFor(Game& game, float seconds)
{
    resetScene(game);
    if (!game.startEndlessNight(FixedSeed)) {
        std::fputs("[Error] the last day is missing from data/levels\n", stderr);
        std::exit(1);
    }
    buildTowers(game);
    gameSpeed = 3;
    const FrameTimer frames = FrameTimer::fixedFrames(0.08);
    for (int i = 0; game.levelTime < seconds && game.night; ++i) {
        game.sunHealth = game.level->maxSunHealth;
        playStep(game, frames);
        if (i % 20 == 0) soundSystem.stopAllSounds();
    }
    gameSpeed = 1;
    fadeValue = 0;
}

void buildStress(Game& game, int enemies)
{
    startLevel4(game);
    advance(game, 1.0f);
    std::vector<SpawnPoint*>& points = game.level->spawnPoints;
    for (int i = 0; i < enemies; ++i) {
        const SpawnPoint& point = *points[static_cast<size_t>(i) % points.size()];
        const float f = 0.2f + 0.6f * static_cast<float>(i % 17) / 17.0f;
        Vector at(point.position.x * f, point.position.y * f, point.position.z * f);  // the enemy turns it
        EnemyManager::instance().add(new Enemy(point.enemyType.c_str(), at));
    }
    const std::vector<Enemy*>& list = EnemyManager::instance().enemies();
    for (int i = 0; i < StressExplosions && i < Game::MaxEffects; ++i) {
        auto& slot = game.explosions[i];  // replaces one the game made while the scene settled
        slot.age = 0.0f;
        slot.effect = std::make_unique<ParticleSystem>(list[static_cast<size_t>(i) % list.size()]->position, ParticleTexturePath, false);
        for (int k = 0; k < 10; ++k) slot.effect->update(BenchStep);
    }
    for (int i = 0; i < StressHits; ++i)
        spawnHit(list[static_cast<size_t>(i) % list.size()]->position, Vector(0.0f, 1.0f, 0.0f));
    for (int k = 0; k < 5; ++k) hits().update(BenchStep);
}

void hurtEveryEnemy()
{
    int i = 0;
    for (Enemy* enemy : EnemyManager::instance().enemies())
        enemy->health *= 0.1f + 0.8f * static_cast<float>(i++ % 9) / 8.0f;
}

#include "scenes.h"

#include "audio/sound.h"
#include "effects/hit.h"
#include "effects/particle_system.h"
#include "core/frame_timer.h"
#include "core/game.h"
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
        game.update(stepTimer());
        if (++steps % 50 == 0) soundSystem.stopAllSounds();
    }
}

void clearEffectsAndHits(Game& game)
{
    game.explosions.clear();  // ages too: a stale one would end the next explosion in its slot at once
    hits().clear();
}

void startLevel4(Game& game)
{
    std::srand(FixedSeed);
    EffectRandom::restartCount();
    clearEffectsAndHits(game);
    resetGameState();
    levelNumber = 4;
    if (game.loadLevel()) {
        std::fputs("[Error] level 4 is missing from data/levels\n", stderr);
        std::exit(1);
    }
    game.startLevel();
    fadeValue = 0;
    int built = 0;
    for (int round = 0; round < 6 && built < TowersBuilt; ++round)
        for (Planet* planet : game.level->planets)
            if (built < TowersBuilt && planet->addTower(TowerTypes[built % 5])) ++built;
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

#include "combat/tower.h"
#include "combat_fixture.h"
#include "core/program.h"
#include "effects/hit.h"
#include "support/pixels.h"
#include "world/level.h"
#include "world/planet.h"

#include <GL/glew.h>

#include <algorithm>
#include <memory>

namespace {

using LaserTest = CombatTest;

const std::vector<Ray>& rays() { return Laser::instance().rays(); }

// A laser tower at `at` that has just fired at the nearest enemy.
std::unique_ptr<Tower> firedLaserTower(const Vector& at)
{
    auto tower = std::make_unique<Tower>("LaserTower", at, 1.0f, 0);
    tower->setPosition(at);
    tower->update(Step);  // finds its target
    tower->update(Step);  // fires
    return tower;
}

// One simulation step in the game's order: towers, laser, removal of the enemies that finished in
// the previous step.
void gameStep(const std::vector<Tower*>& towers)
{
    for (Tower* tower : towers) tower->update(Step);
    Laser::instance().update(Step);
    const std::vector<Enemy*> enemies = EnemyManager::instance().enemies();
    for (Enemy* enemy : enemies) {
        if (!enemy->finished) continue;
        EnemyManager::instance().remove(enemy);
        delete enemy;
    }
}

}  // namespace

// Damage is per step, not per second, and adds up over rays.
TEST_F(LaserTest, EachRayBurnsItsDamageEveryStep)
{
    Enemy* enemy = spawnEnemy(Vector(0, 0, 5));
    auto first = firedLaserTower(Vector(0, 0, 0));
    auto second = firedLaserTower(Vector(0, 0, 10));
    ASSERT_EQ(rays().size(), 2u);
    EXPECT_EQ(rays()[1].start.z, 10.0f);
    EXPECT_EQ(rays()[1].end.z, 5.0f);

    Laser::instance().update(Step);
    EXPECT_FLOAT_EQ(enemy->health, 1000.0f - 0.4f);

    int steps = 1;
    while (!rays().empty() && steps < 1000) {
        Laser::instance().update(Step);
        ++steps;
    }
    // 2.5 s of steps, the last one ending below zero.
    EXPECT_NEAR(steps * Step, 2.5f + Step, Step + 1e-4f);
    EXPECT_NEAR(enemy->health, 1000.0f - 0.4f * steps, 0.01f);
}

// When its enemy is finished, a ray moves on to whatever its tower aims at next, or goes out.
TEST_F(LaserTest, RayFollowsTheTowersNextTargetOrGoesOut)
{
    for (bool secondEnemy : {true, false}) {
        SCOPED_TRACE(secondEnemy ? "tower finds another enemy" : "nothing left to burn");
        Enemy* first = spawnEnemy(Vector(0, 3, 0));
        Enemy* second = secondEnemy ? spawnEnemy(Vector(0, -8, 0)) : nullptr;
        auto tower = firedLaserTower(Vector(0, 0, 0));
        ASSERT_EQ(rays().size(), 1u);
        ASSERT_EQ(rays()[0].enemy, first);

        for (int i = 0; i < 50; ++i) gameStep({tower.get()});  // one second of burning
        EXPECT_NEAR(first->health, 1000.0f - 50 * 0.2f, 0.01f);
        first->finished = true;  // killed by its own update at the end of a step

        gameStep({tower.get()});  // the ray sees it finished and lets go before it is deleted
        if (!secondEnemy) {
            EXPECT_TRUE(rays().empty());
            continue;
        }
        ASSERT_EQ(rays().size(), 1u);
        EXPECT_EQ(rays()[0].enemy, second);
        EXPECT_EQ(second->health, 1000.0f) << "no damage in the step it switches";

        int steps = 0;
        while (!rays().empty() && steps < 1000) {
            gameStep({tower.get()});
            ++steps;
        }
        EXPECT_NEAR(steps * Step, 1.5f, 2 * Step) << "the rest of the ray's time";
        EXPECT_NEAR(second->health, 1000.0f - 0.2f * steps, 0.01f);
        EXPECT_EQ(rays().size(), 0u);
        tower.reset();
        deleteAllEnemies();
    }
}

// A ray must never reach a tower that is gone: demolished by the player, or deleted with its
// level while the level's enemies are deleted too. The sanitizer run catches any stray access.
TEST_F(LaserTest, RaysDieWithTheirTower)
{
    Enemy* enemy = spawnEnemy(Vector(3, 0, 0));
    Planet planet(1, 0, 0, Vector(0, 0, 0), "p");
    ASSERT_TRUE(planet.addTower("LaserTower"));
    ASSERT_TRUE(planet.addTower("LaserTower"));
    planet.update(Step);
    planet.update(Step);
    ASSERT_EQ(rays().size(), 2u);

    planet.removeLastTower();
    ASSERT_EQ(rays().size(), 1u);
    EXPECT_EQ(rays()[0].tower, planet.slots[0]);
    Laser::instance().update(Step);
    EXPECT_FLOAT_EQ(enemy->health, 1000.0f - 0.2f);

    auto level = std::make_unique<Level>();
    level->planets.push_back(new Planet(1, 0, 0, Vector(0, 0, 0), "q"));
    ASSERT_TRUE(level->planets[0]->addTower("LaserTower"));
    level->planets[0]->update(Step);
    level->planets[0]->update(Step);
    ASSERT_EQ(rays().size(), 2u);

    // What a level change does: every enemy goes, then the level with its planets and towers.
    deleteAllEnemies();
    level.reset();
    ASSERT_EQ(rays().size(), 1u);
    planet.removeTower(0);
    EXPECT_TRUE(rays().empty());
    Laser::instance().update(Step);
}

// Under the game's lighting the line is coloured by its ambient term alone: dark red at the tower,
// full red at the enemy, shading smoothly in between.
TEST_F(LaserTest, RayDrawsFromDarkToBrightRed)
{
    setFixedOpenGlState();
    constexpr int size = 128;
    glViewport(0, 0, size, size);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-5.5, 5.5, -5.5, 5.5, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    spawnEnemy(Vector(5, 0.01f, 0));
    auto tower = firedLaserTower(Vector(-5, 0.01f, 0));
    ASSERT_EQ(rays().size(), 1u);
    Laser::instance().draw();

    // The line is one pixel wide; each column's brightest pixel is on it.
    const std::vector<unsigned char> image = readPixels(size, size, GL_RGBA);
    std::vector<unsigned char> row(size * 4, 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (image[4 * (y * size + x)] > row[4 * x])
                std::copy_n(&image[4 * (y * size + x)], 4, &row[4 * x]);
    auto red = [&row](int x) { return static_cast<int>(row[4 * x]); };
    EXPECT_NEAR(red(8), 0.4 * 1.5 * 255, 12) << "light model ambient 1 plus light ambient 0.5";
    EXPECT_GE(red(118), 245);
    EXPECT_LT(red(40), red(90));
    for (int x = 8; x < 119; ++x) {
        ASSERT_EQ(row[4 * x + 1], 0) << x;
        ASSERT_EQ(row[4 * x + 2], 0) << x;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Most of a ray's hit effects stand still; every eleventh burning step sends one flying away
// from the tower.
TEST_F(LaserTest, EveryEleventhStepTheHitEffectGetsADirection)
{
    hits().clear();
    spawnEnemy(Vector(0, 0, 6));
    auto tower = firedLaserTower(Vector(0, 0, 0));
    for (int i = 0; i < 22; ++i) Laser::instance().update(Step);

    for (int i = 0; i < 22; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(hits()[i].effect, nullptr);
        const Vector& velocity = hits()[i].effect->particle(0)->velocity;
        const bool flying = i == 10 || i == 21;
        EXPECT_EQ(velocity.x, 0.0f);
        EXPECT_EQ(velocity.y, 0.0f);
        if (flying)
            EXPECT_GE(velocity.z, 1.0f) << "along the unit direction, one to two times";
        else
            EXPECT_EQ(velocity.z, 0.0f);
    }
    hits().clear();
}

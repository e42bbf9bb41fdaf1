#pragma once

#include "combat/laser.h"
#include "models/md2_model.h"
#include "support/gl_window.h"
#include "world/enemy.h"
#include "world/enemy_manager.h"

#include <gtest/gtest.h>

#include <vector>

// Length of one simulation step.
constexpr float Step = 0.02f;

// A GL context (some tests draw what they built) and a clean enemy list. Enemies made with
// spawnEnemy are deleted at the end, the way the game deletes them.
class CombatTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(window.isOpen()); }

    void TearDown() override
    {
        deleteAllEnemies();
        EXPECT_TRUE(Laser::instance().rays().empty()) << "a ray outlived its tower";
    }

    // A young dragon (placed exactly where asked) with plenty of health, in the enemy list.
    static Enemy* spawnEnemy(const Vector& at, float health = 1000.0f)
    {
        Vector where = at;
        Enemy* enemy = new Enemy("6", where);
        enemy->position = at;
        enemy->health = health;
        EnemyManager::instance().add(enemy);
        return enemy;
    }

    // Puts an enemy somewhere else at once, its model with it, as if it had flown there.
    static void moveEnemy(Enemy* enemy, const Vector& to)
    {
        enemy->position = to;
        enemy->model->setPosition(to);
    }

    // What the game does with a finished enemy in the step after it finished.
    static void removeEnemy(Enemy* enemy)
    {
        EnemyManager::instance().remove(enemy);
        delete enemy;
    }

    static void deleteAllEnemies()
    {
        const std::vector<Enemy*> enemies = EnemyManager::instance().enemies();
        for (Enemy* enemy : enemies) removeEnemy(enemy);
    }

    GlWindow window;
};

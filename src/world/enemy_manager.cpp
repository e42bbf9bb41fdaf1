/*
 * Keeps the shared enemy list as plain pointers; removal is a linear search by address that takes
 * the pointer out and leaves the enemy itself alive.
 */
#include "world/enemy_manager.h"

#include <algorithm>
#include <cstdio>

EnemyManager& EnemyManager::instance()
{
    static EnemyManager* const manager = new EnemyManager();
    return *manager;
}

void EnemyManager::add(Enemy* enemy) { list.push_back(enemy); }

void EnemyManager::remove(Enemy* enemy)
{
    const auto it = std::find(list.begin(), list.end(), enemy);
    if (it == list.end()) {
        std::fputs("[assert] [enemymanager] trying to remove non-existent enemy\n", stderr);
        return;
    }
    list.erase(it);
}

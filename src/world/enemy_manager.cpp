// STAND-IN until the enemies land; see enemy_manager.h.
#include "world/enemy_manager.h"

#include <algorithm>

EnemyManager& EnemyManager::instance()
{
    static EnemyManager* const manager = new EnemyManager();
    return *manager;
}

void EnemyManager::remove(Enemy* enemy)
{
    const auto it = std::find(list.begin(), list.end(), enemy);
    if (it != list.end()) list.erase(it);
}

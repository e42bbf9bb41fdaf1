#pragma once

// STAND-IN until the enemies land, with the real manager's interface; the enemy work replaces it.

#include <vector>

class Enemy;

class EnemyManager {
public:
    static EnemyManager& instance();
    std::vector<Enemy*>& enemies() { return list; }
    const std::vector<Enemy*>& enemies() const { return list; }
    void add(Enemy* enemy) { list.push_back(enemy); }
    void remove(Enemy* enemy);
    bool isEmpty() const { return list.empty(); }

private:
    EnemyManager() = default;
    std::vector<Enemy*> list;
};

#pragma once

#include <vector>

class Enemy;

// The single list of live enemies, in creation order, which every part of the game reads.
// It does not own them: whoever takes an enemy out of the list deletes it (the game does).
// Created on first use, never destroyed.
class EnemyManager {
public:
    static EnemyManager& instance();

    // For reading, and for the game's in-place removal of finished enemies.
    std::vector<Enemy*>& enemies() { return list; }
    const std::vector<Enemy*>& enemies() const { return list; }

    void add(Enemy* enemy);
    // Erases the first entry equal to enemy, keeping the order of the others. An enemy that is not
    // in the list is reported on standard error and nothing changes.
    void remove(Enemy* enemy);
    bool isEmpty() const { return list.empty(); }

private:
    EnemyManager() = default;

    std::vector<Enemy*> list;
};

#pragma once

#include "math/vector.h"
#include "render/game_object.h"

#include <vector>

class Enemy;
class Tower;

// One burning line from a laser tower to an enemy.
struct Ray {
    float timeLeft = 2.5f;  // seconds
    Vector start;           // the tower's firing point, refreshed every step
    Vector end;             // the enemy's position, refreshed every step while it lives
    Tower* tower;           // not owned; a tower discards its rays when it is deleted
    Enemy* enemy;           // not owned; replaced by the tower's target once it is finished
    float damage;           // per simulation step, not per second
    int stepCounter = 0;    // every eleventh burning step gives the hit effect a direction
    bool struck = false;    // it has burnt an alien; the tower counts it as a hit once
};

// Every laser ray in the game. Laser towers hand their shots here; the game updates the rays once
// per simulation step, after the planets and before it deletes finished enemies, so a ray always
// sees its enemy's finished flag before the enemy is gone. One laser for the whole program,
// created on first use.
class Laser : public GameObject {
public:
    static Laser& instance();

    Laser(const Laser&) = delete;
    Laser& operator=(const Laser&) = delete;

    // A new ray from the tower to the enemy that burns for that many seconds.
    void addRay(Tower* tower, Enemy* enemy, float damage, float seconds);
    // Burns every ray's enemy for one step, moves rays on to their tower's next target when their
    // enemy is finished, and drops rays that ran out of time or have nothing left to burn.
    void update(float dt);
    // Each ray as a line from dark red at the tower to bright red at the enemy, world coordinates.
    void draw() const;
    // Drops the rays of a tower that is being deleted.
    void discardRaysOf(const Tower* tower);

    const std::vector<Ray>& rays() const { return list; }

private:
    Laser();

    std::vector<Ray> list;  // in creation order
};

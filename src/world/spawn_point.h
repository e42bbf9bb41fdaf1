#pragma once

#include "math/vector.h"

#include <string>

// One wave of enemies: `count` enemies of `enemyType`, the k-th appearing once the level time has
// passed startTime + k * interval. The game counts `spawned` up and lets the enemy constructor move
// `position` while the level runs; a freshly loaded point has `spawned` 0.
class SpawnPoint {
public:
    Vector position;
    float startTime = 0.0f;  // seconds of level time before which nothing appears
    float interval = 0.0f;   // seconds between two enemies
    int count = 0;
    int spawned = 0;
    std::string enemyType;   // enemy type key, e.g. "1"
    // Its aliens' health as a multiple of their kind's. Never stored: a level's waves are always 1;
    // only the endless night's grow tougher.
    float toughness = 1.0f;
};

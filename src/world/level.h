#pragma once

#include "world/level_header.h"

#include <string>
#include <vector>

class Planet;
class SpawnPoint;

// Everything one stage is played with. The level owns its spawn points and planets (raw pointers,
// as the archive stores them) and deletes them with itself.
class Level {
public:
    Level();
    virtual ~Level();
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    // Exchanges the whole content with another level, ownership included.
    void swap(Level& other);

    LevelHeader header;
    std::vector<SpawnPoint*> spawnPoints;
    std::vector<Planet*> planets;
    int duration = 15000;                 // seconds; the level ends after it once no enemy is left
    std::vector<std::string> towerTypes;  // tower type names the GUI offers, in display order
    float maxSunHealth = 0.0f;            // the sun's health at the start and its full-health mark
    int startCredits = 0;
};

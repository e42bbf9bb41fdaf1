#pragma once

#include "world/level_header.h"

#include <span>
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

    // The planets and spawn points that take part in play: the header's counts of them, never past
    // the lists. Play, the GUI and the shop know no others.
    std::span<Planet* const> activePlanets() const;
    std::span<SpawnPoint* const> activeSpawnPoints() const;
    // The time the last alien of the active spawn points appears, as they stand now (a call moves
    // them): the day cannot end before it, and the level bar ends there. 0 without any aliens.
    float lastAppearance() const;

    LevelHeader header;
    std::vector<SpawnPoint*> spawnPoints;
    std::vector<Planet*> planets;
    int duration = 15000;                 // seconds; the level ends after it once no enemy is left
    std::vector<std::string> towerTypes;  // tower type names the GUI offers, in display order
    float maxSunHealth = 0.0f;            // the sun's health at the start and its full-health mark
    int startCredits = 0;
};

#include "world/level.h"

#include "world/planet.h"
#include "world/spawn_point.h"

#include <utility>

LevelHeader::LevelHeader() : magic{'C', 'V', 'L', 'V', 'L', '\0'} {}

Level::Level() = default;

Level::~Level()
{
    for (Planet* planet : planets)
        delete planet;
    for (SpawnPoint* spawnPoint : spawnPoints)
        delete spawnPoint;
}

void Level::swap(Level& other)
{
    std::swap(header, other.header);
    spawnPoints.swap(other.spawnPoints);
    planets.swap(other.planets);
    std::swap(duration, other.duration);
    towerTypes.swap(other.towerTypes);
    std::swap(maxSunHealth, other.maxSunHealth);
    std::swap(startCredits, other.startCredits);
}

/*
 * Deletes a level's planets and spawn points with it, and limits play to the first ones its header
 * counts.
 */
#include "world/level.h"

#include "world/planet.h"
#include "world/spawn_point.h"

#include <algorithm>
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

namespace {

// A count of 5 on a list of 3 gives 3, a negative one gives none. The span views the list's own
// storage, so adding to the list can invalidate it.
template <class T>
std::span<T* const> firstOf(const std::vector<T*>& list, int count)
{
    return {list.data(), static_cast<std::size_t>(std::clamp(count, 0, static_cast<int>(list.size())))};
}

}  // namespace

std::span<Planet* const> Level::activePlanets() const { return firstOf(planets, header.planetCount); }

std::span<SpawnPoint* const> Level::activeSpawnPoints() const { return firstOf(spawnPoints, header.spawnPointCount); }

float Level::lastAppearance() const
{
    float last = 0.0f;
    // The first alien comes at startTime itself, hence count - 1: start 10, 5 aliens, interval 2
    // give 18.
    for (const SpawnPoint* point : activeSpawnPoints())
        if (point->count > 0) last = std::max(last, point->startTime + static_cast<float>(point->count - 1) * point->interval);
    return last;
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

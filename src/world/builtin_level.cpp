#include "world/level.h"
#include "world/level_file.h"
#include "world/planet.h"
#include "world/spawn_point.h"

#include <cstdio>
#include <fstream>

namespace {

struct PlanetRow {
    const char* name;
    float radius;
    float orbitSpeed;
    float spinSpeed;
    Vector orbit;
    const char* textureFile;
};

// Level 4, the reference for the scale of a level: the waves grow from single file to swarms and
// end with the big ones, while five planets of different sizes and speeds carry the defence.
// Spawn points are written as they are stored: position, startTime, interval, count, spawned, enemyType.
const SpawnPoint level4SpawnPoints[] = {
    {{0, 0, 10}, 5, 1.3f, 14, 0, "1"},
    {{1, 1, 9}, 24, 1.3f, 15, 0, "2"},
    {{2, 0.5f, 8}, 44, 0.65f, 18, 0, "1"},
    {{1.5f, 1, 9}, 56, 0.65f, 44, 0, "2"},
    {{2.5f, 0, 9.5f}, 66, 0.42f, 45, 0, "1"},
    {{2, 0.05f, 9}, 89, 0.35f, 1, 0, "4"},
    {{1, 10, 8}, 119, 0.01f, 100, 0, "1"},
    {{1, 10, 8}, 133, 0.42f, 25, 0, "1"},
    {{1.5f, 0, 10}, 144, 0.42f, 60, 0, "2"},
    {{5, 14, 7}, 154, 0.42f, 54, 0, "2"},
    {{9, 12, 2}, 167, 0.42f, 5, 0, "3"},
    {{1, 12, 6}, 170, 2.8f, 1, 0, "4"},
    {{18, 12, 12}, 197, 2.8f, 1, 0, "5"},
};

const PlanetRow level4Planets[] = {
    {"Erde", 0.5f, 0.8f, 50, {5, 1, 2}, "planet-earth.tga"},
    {"Neptun", 0.4f, 0.3f, 10, {3, 2, 3}, "planet-neptune.tga"},
    {"Jupiter", 1.0f, 1.0f, 100, {8, 2, 1.4f}, "planet-jupiter.tga"},
    {"Grey Planet", 1.0f, 0.2f, 5, {10, 10, -4}, "grey-planet.tga"},
    {"Lava Planet", 0.7f, 0.5f, 50, {4, 4, 6}, "lava-cracks.tga"},
};

const char* const level4TowerTypes[] = {"BaseTower", "MageTower", "SplashTower", "FrostTower", "LaserTower"};

const char* const level4Path = "data/levels/lvl4.lvl";
const char* const planetTextureFolder = "data/textures/models/planets/";

}  // namespace

void buildBuiltInLevel(Level& level)
{
    level.header = LevelHeader();
    level.header.spawnPointCount = 13;
    level.header.planetCount = 5;
    for (const SpawnPoint& point : level4SpawnPoints)
        level.spawnPoints.push_back(new SpawnPoint(point));
    // Writing a level needs no OpenGL context, so the planets are built without loading their
    // textures; the texture path is only stored.
    for (const PlanetRow& row : level4Planets) {
        auto* planet = new Planet(row.radius, row.orbitSpeed, row.spinSpeed, row.orbit, row.name);
        planet->texturePath = std::string(planetTextureFolder) + row.textureFile;
        level.planets.push_back(planet);
    }
    for (const char* type : level4TowerTypes)
        level.towerTypes.push_back(type);
    level.duration = 200;
    level.maxSunHealth = 2500.0f;
    level.startCredits = 400;
}

bool writeBuiltInLevel()
{
    std::ofstream file(level4Path, std::ios::out | std::ios::trunc);
    if (!file) {
        std::fprintf(stderr, "[warn] cannot write %s\n", level4Path);
        return false;
    }
    {
        Level level;
        buildBuiltInLevel(level);
        writeLevel(file, level);
    }
    file.close();
    if (!file) {
        std::fprintf(stderr, "[warn] writing %s failed\n", level4Path);
        return false;
    }
    return true;
}

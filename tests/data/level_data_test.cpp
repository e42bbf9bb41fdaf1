// The campaign's days as the build makes them (day 4 from the game's own code, the others from their
// sources), checked against the rules the game's data lives by, and against the music and the
// pictures that come with each day.
#include "audio/mp3_file.h"
#include "support/paths.h"
#include "world/campaign.h"
#include "world/level.h"
#include "world/level_file.h"
#include "world/planet.h"
#include "world/spawn_point.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

std::string levelPath(int n) { return buildPath("data/levels/lvl" + std::to_string(n) + ".lvl"); }

std::unique_ptr<Level> readBuiltLevel(int n)
{
    auto level = std::make_unique<Level>();
    std::ifstream in(levelPath(n));
    if (!in) {
        ADD_FAILURE() << "no " << levelPath(n);
        return level;
    }
    readLevel(in, *level, levelPath(n));
    return level;
}

TEST(GeneratedLevels, DumpOfEachBuiltLevelMatchesItsSource)
{
    for (int n = 1; n <= LastDay; ++n) {
        if (n == 4) continue;  // built into the game
        SCOPED_TRACE(n);
        std::filesystem::path dump = std::filesystem::temp_directory_path() /
                                     ("corvantis-dump-" + std::to_string(getpid()) + ".json");
        std::string command = "'" + buildPath("tools/corvantis-level") + "' dump '" + levelPath(n) + "' > '" + dump.string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
        json built = json::parse(std::ifstream(dump));
        json source = json::parse(std::ifstream(sourcePath("assets/levels/lvl" + std::to_string(n) + ".json")));
        std::filesystem::remove(dump);
        EXPECT_EQ(built, source);
    }
}

// The GUI shows the tower pictures in this order; a level offers the first few of them.
const std::vector<std::string> guiTowerOrder = {"BaseTower", "MageTower", "SplashTower", "FrostTower", "LaserTower"};
// Enemy keys of the enemy table.
const std::set<std::string> enemyKeys = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "21", "22"};

TEST(GeneratedLevels, OnlyUseWhatTheGameKnowsAndRampUpToTheLastDay)
{
    std::set<std::string> planetNames;
    int previousEnemies = 0;
    size_t previousTowers = 0;
    for (int n = 1; n <= LastDay; ++n) {
        SCOPED_TRACE(n);
        std::unique_ptr<Level> level = readBuiltLevel(n);
        ASSERT_LE(level->towerTypes.size(), guiTowerOrder.size());
        for (size_t i = 0; i < level->towerTypes.size(); ++i) EXPECT_EQ(level->towerTypes[i], guiTowerOrder[i]);
        EXPECT_GE(level->towerTypes.size(), previousTowers) << "a tower type once offered stays";
        previousTowers = level->towerTypes.size();

        ASSERT_GE(level->planets.size(), 1u);
        EXPECT_LE(level->planets.size(), 10u) << "the build window has ten planet buttons";
        for (const Planet* planet : level->planets) {
            EXPECT_TRUE(planetNames.insert(planet->name).second) << planet->name << " already orbits in another level";
            EXPECT_EQ(planet->texturePath.rfind("data/textures/models/planets/", 0), 0u) << planet->texturePath;
            EXPECT_TRUE(std::filesystem::exists(buildPath(planet->texturePath))) << planet->texturePath;
        }

        int enemies = 0;
        for (const SpawnPoint* point : level->spawnPoints) {
            EXPECT_TRUE(enemyKeys.count(point->enemyType)) << point->enemyType;
            EXPECT_EQ(point->spawned, 0);
            enemies += point->count;
        }
        EXPECT_GT(enemies, previousEnemies) << "each level sends more aliens than the one before";
        previousEnemies = enemies;
    }
    // The first level teaches: two towers to choose from.
    EXPECT_EQ(readBuiltLevel(1)->towerTypes.size(), 2u);
}

double songSeconds(int n)
{
    std::vector<std::uint8_t> pcm = Mp3File(buildPath("data/sound/song" + std::to_string(n) + ".mp3")).decodeAll();
    return pcm.size() / 4.0 / 44100.0;
}

TEST(GeneratedLevels, EachSongOutlastsItsLevelsSpawningAndTheFlightOfItsLastAliens)
{
    // The song plays once. After the last spawn the stragglers still need their flight to the sun
    // (some fifteen seconds for most kinds); spiralling serpents take longer, and a dragon may
    // outlive any song, which the game accepts.
    for (int n = 1; n <= LastDay; ++n) {
        SCOPED_TRACE(n);
        std::unique_ptr<Level> level = readBuiltLevel(n);
        double lastSpawn = 0;
        for (const SpawnPoint* point : level->spawnPoints)
            lastSpawn = std::max(lastSpawn, static_cast<double>(point->startTime + (point->count - 1) * point->interval));
        EXPECT_LT(lastSpawn, level->duration) << "every wave comes out before the day is over";
        double levelEnd = std::max(lastSpawn, static_cast<double>(level->duration));
        EXPECT_GT(songSeconds(n), levelEnd + 30);
    }
}

TEST(GeneratedLevels, EveryDayHasItsLevelPictureInBothLanguagesAndSongAndNothingLiesPastTheLast)
{
    for (int n = 1; n <= LastDay + 1; ++n) {
        SCOPED_TRACE(n);
        const bool day = n <= LastDay;
        const std::string picture = "data/levels/day" + std::to_string(n) + ".tga";
        EXPECT_EQ(std::filesystem::exists(levelPath(n)), day);
        EXPECT_EQ(std::filesystem::exists(buildPath(picture)), day);
        EXPECT_EQ(std::filesystem::exists(buildPath("data/locale/en/" + picture.substr(5))), day);
        // The song one past the last day is the finale under the end picture.
        EXPECT_TRUE(std::filesystem::exists(buildPath("data/sound/song" + std::to_string(n) + ".mp3")));
    }
}

}  // namespace

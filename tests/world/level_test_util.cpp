/*
 * Gives the level tests their common way to turn files and levels into text and to compare two
 * levels. The comparison covers what an archive stores and ignores runtime state such as a
 * planet's current position. Floats are compared exactly, because a round trip must not change
 * them.
 */
#include "level_test_util.h"

#include "world/level_file.h"
#include "world/planet.h"
#include "world/spawn_point.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

std::string readWholeFile(const std::string& path)
{
    // Binary mode keeps line breaks untouched, so contents can be compared byte for byte. If the
    // file did not open, the iterators are at their end at once and the result is empty.
    std::ifstream file(path, std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string archiveText(const Level& level)
{
    std::ostringstream out;
    writeLevel(out, level);
    return out.str();
}

namespace {
void expectSameVector(const Vector& actual, const Vector& expected, const std::string& what)
{
    EXPECT_EQ(actual.x, expected.x) << what;
    EXPECT_EQ(actual.y, expected.y) << what;
    EXPECT_EQ(actual.z, expected.z) << what;
}
}  // namespace

// A fatal size mismatch returns from this helper only, not from the calling test. A caller that
// goes on to index the lists must check their sizes itself.
void expectSameStoredContent(const Level& actual, const Level& expected)
{
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(actual.header.magic[i], expected.header.magic[i]) << "magic byte " << i;
    EXPECT_EQ(actual.header.spawnPointCount, expected.header.spawnPointCount);
    EXPECT_EQ(actual.header.planetCount, expected.header.planetCount);

    // Stops before the loop, which uses the actual size to index the expected list too.
    ASSERT_EQ(actual.spawnPoints.size(), expected.spawnPoints.size());
    for (std::size_t i = 0; i < actual.spawnPoints.size(); ++i) {
        // The levels hold pointers to separate objects, so contents are compared, not addresses.
        const SpawnPoint& a = *actual.spawnPoints[i];
        const SpawnPoint& e = *expected.spawnPoints[i];
        const std::string what = "spawn point " + std::to_string(i);
        expectSameVector(a.position, e.position, what);
        EXPECT_EQ(a.startTime, e.startTime) << what;
        EXPECT_EQ(a.interval, e.interval) << what;
        EXPECT_EQ(a.count, e.count) << what;
        EXPECT_EQ(a.spawned, e.spawned) << what;
        EXPECT_EQ(a.enemyType, e.enemyType) << what;
    }

    ASSERT_EQ(actual.planets.size(), expected.planets.size());
    for (std::size_t i = 0; i < actual.planets.size(); ++i) {
        const Planet& a = *actual.planets[i];
        const Planet& e = *expected.planets[i];
        const std::string what = "planet " + std::to_string(i);
        EXPECT_EQ(a.spinSpeed, e.spinSpeed) << what;
        EXPECT_EQ(a.orbitSpeed, e.orbitSpeed) << what;
        EXPECT_EQ(a.radius, e.radius) << what;
        expectSameVector(a.orbit, e.orbit, what + " orbit");
        EXPECT_EQ(a.texturePath, e.texturePath) << what;
        EXPECT_EQ(a.name, e.name) << what;
    }

    EXPECT_EQ(actual.duration, expected.duration);
    EXPECT_EQ(actual.towerTypes, expected.towerTypes);
    EXPECT_EQ(actual.maxSunHealth, expected.maxSunHealth);
    EXPECT_EQ(actual.startCredits, expected.startCredits);
}

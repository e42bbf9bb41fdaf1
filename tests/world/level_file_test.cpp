/*
 * Checks that levels survive being written as a text archive and read back, and that damaged
 * archives are refused. Most tests turn a Level into text with archiveText, feed that text to
 * readLevel through a string stream and compare the stored fields with expectSameStoredContent.
 * Tests of damaged input take the text of the built-in level 4, swap one whitespace-separated
 * token by position and read the result, so those positions depend on what buildBuiltInLevel puts
 * in the level. Tests that write to disk first move the whole process into a TemporaryFolder,
 * because the paths they use are relative.
 */
#include "level_test_util.h"

#include "support/paths.h"
#include "world/level.h"
#include "world/level_file.h"
#include "world/planet.h"
#include "world/spawn_point.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string archive5Fixture = sourcePath("tests/world/fixtures/level4-archive5.lvl");

// Splits at whitespace of any length, so a stored string with a space in it would count as several
// tokens and an empty string as none. A position is therefore only meaningful for a text whose
// earlier strings are free of both.
std::vector<std::string> tokens(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string t; in >> t;)
        out.push_back(t);
    return out;
}

// The check for an empty result doubles as the check for the first part, so no space leads the
// text. This works because tokens() never yields an empty part.
std::string joined(const std::vector<std::string>& parts)
{
    std::string out;
    for (const std::string& t : parts)
        out += (out.empty() ? "" : " ") + t;
    return out;
}

std::string level4Text()
{
    Level level;
    buildBuiltInLevel(level);
    return archiveText(level);
}

// Runs a test body inside a fresh temporary folder and returns to where it was.
class TemporaryFolder {
public:
    // Member order matters here: the old working folder is remembered before the body changes it.
    // mkdtemp fills in the X characters in place, so the pattern has to be a writable array rather
    // than a pointer to a literal.
    TemporaryFolder() : previous(fs::current_path())
    {
        char pattern[] = "/tmp/corvantis-level-XXXXXX";
        folder = mkdtemp(pattern);
        fs::current_path(folder);
    }
    // Leaves the folder before deleting it, so the process never stands in a folder that is gone.
    // As a destructor it also runs when a fatal assertion returns early from the test.
    ~TemporaryFolder()
    {
        fs::current_path(previous);
        fs::remove_all(folder);
    }

private:
    fs::path previous;
    fs::path folder;
};

}  // namespace

TEST(LevelFile, RoundTripKeepsEveryStoredField)
{
    Level original;
    // Zero bytes at positions 1 and 4 catch any code that treats the magic as a C string, which
    // would stop after the Q.
    const char magic[6] = {'Q', '\0', 'x', '\x7f', '\0', 'Z'};
    std::copy(magic, magic + 6, original.header.magic);
    // The counts are deliberately lower than the lists filled below (1 of 2 spawn points, 0 of 1
    // planets). Such counts are valid and must come back unchanged, not be replaced by the list
    // sizes.
    original.header.spawnPointCount = 1;
    original.header.planetCount = 0;
    auto* point = new SpawnPoint;
    // A negative, a very small and a large value cover sign and exponent. The comparison is exact,
    // so the writer must print enough digits for each float to return to the same bits.
    point->position = Vector(-1.5f, 1e-30f, 3.25e7f);
    point->startTime = 0.1f;
    point->interval = 0.0f;
    point->count = -7;
    point->spawned = 3;
    point->enemyType = "";
    original.spawnPoints.push_back(point);
    // A second object of the same class is stored in a shorter form, without the tracking flag and
    // class version that accompany the first, so both forms are read.
    original.spawnPoints.push_back(new SpawnPoint);
    // Strings are stored by length, so spaces, line breaks and digits inside them must survive.
    auto* planet = new Planet(0.7f, -0.3f, 1234.5f, Vector(4, -4, 0.1f), "two words\n3 7", "12 Planet");
    planet->texturePath = "with space/and\nnewline.tga";
    original.planets.push_back(planet);
    original.duration = -1;
    original.towerTypes = {"BaseTower", "", "Laser Tower"};
    original.maxSunHealth = 2500.5f;
    // The largest 32-bit int, which the reader's range check must still let through.
    original.startCredits = 2147483647;

    std::istringstream in(archiveText(original));
    Level loaded;
    readLevel(in, loaded, "round trip");
    expectSameStoredContent(loaded, original);
    // expectSameStoredContent does not look at a planet's position, so it is checked separately.
    EXPECT_EQ(loaded.planets[0]->position.x, 4.0f) << "position starts at the orbit";
    EXPECT_EQ(loaded.planets[0]->position.y, -4.0f);
    EXPECT_EQ(loaded.planets[0]->position.z, 0.1f);
}

TEST(LevelFile, EmptyListsRoundTrip)
{
    Level original;
    original.header.spawnPointCount = 0;
    original.header.planetCount = 0;
    // readLevel refuses a level whose maxSunHealth is not above 0, so even a level without content
    // needs a positive value.
    original.maxSunHealth = 1.0f;
    std::istringstream in(archiveText(original));
    Level loaded;
    readLevel(in, loaded, "empty");
    expectSameStoredContent(loaded, original);
}

// Class ids run in order of first appearance, so an empty list moves every later class: the
// first Vector then comes inside a planet, and without planets the tower types come next.
TEST(LevelFile, RoundTripsWithEitherListEmpty)
{
    for (const bool withSpawnPoints : {false, true}) {
        SCOPED_TRACE(withSpawnPoints ? "spawn points only" : "planets only");
        Level original;
        original.maxSunHealth = 1.0f;
        // The counts follow the lists, since a count beyond its list would be clamped while
        // reading and no longer match the original.
        original.header.spawnPointCount = withSpawnPoints ? 2 : 0;
        original.header.planetCount = withSpawnPoints ? 0 : 2;
        // Two entries per list, told apart by count (6 and 7) or name (P0 and P1), so that a
        // swapped order or an object read twice would show.
        for (int i = 0; i < 2; ++i) {
            if (withSpawnPoints)
                original.spawnPoints.push_back(new SpawnPoint{Vector(1, 2, 3.5f), 4, 0.5f, 6 + i, 0, "2"});
            else
                original.planets.push_back(new Planet(0.5f, 0.8f, 50, Vector(5, 1, 2), "planet.tga", "P" + std::to_string(i)));
        }
        original.towerTypes = {"BaseTower"};
        std::istringstream in(archiveText(original));
        Level loaded;
        readLevel(in, loaded, "one list");
        expectSameStoredContent(loaded, original);
    }
}

// The fixture was written by hand from the file layout of the archive library's version 5,
// with its 8-digit floats; it holds level 4.
TEST(LevelFile, ReadsAVersion5ArchiveOfLevel4)
{
    std::istringstream in(readWholeFile(archive5Fixture));
    Level loaded;
    readLevel(in, loaded, archive5Fixture);
    Level expected;
    // The expected level comes from code, so a change to the built-in level also needs a new
    // fixture.
    buildBuiltInLevel(expected);
    expectSameStoredContent(loaded, expected);
}

// The archive this library writes has the same values in the same places as the version-5 one;
// only the version number and the float formatting differ.
TEST(LevelFile, WritesTheLayoutOfTheVersion5Archive)
{
    const std::vector<std::string> written = tokens(level4Text());
    const std::vector<std::string> fixture = tokens(readWholeFile(archive5Fixture));
    // Fatal on purpose: the loop below indexes both lists with the same position.
    ASSERT_EQ(written.size(), fixture.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
        if (i == 2)
            continue;  // the archive library version
        // Either side may print a whole float without point or exponent, so one side looking like
        // a float is enough. Names such as BaseTower and texture paths contain an e or a dot too;
        // the test for a digit at the end sends those to the exact text comparison.
        const bool isFloat = fixture[i].find_first_of(".e") != std::string::npos ||
                             written[i].find_first_of(".e") != std::string::npos;
        if (isFloat && std::isdigit(static_cast<unsigned char>(written[i].back())))
            EXPECT_EQ(std::strtof(written[i].c_str(), nullptr), std::strtof(fixture[i].c_str(), nullptr)) << "token " << i;
        else
            EXPECT_EQ(written[i], fixture[i]) << "token " << i;
    }
}

struct BadArchive {
    const char* name;
    std::string text;
    const char* reason;  // part of the reason given
};

// Starts from a freshly built level each time, so cases cannot affect one another. A position past
// the end makes at() throw instead of changing memory outside the list.
std::string withToken(std::size_t index, const std::string& value)
{
    std::vector<std::string> t = tokens(level4Text());
    t.at(index) = value;
    return joined(t);
}

// Each entry breaks one rule of the format. The small file is written out by hand: its token 18
// claims 4294967295 spawn points, yet after that come only four tokens, a 0 and then the first
// entry's class id 3, tracking flag 1 and version 0. The length must be refused by comparison with
// what the file can hold.
std::vector<BadArchive> badArchives()
{
    // Some replacements target lenient number parsing: strtof accepts nan, strtol would take 14
    // from 14x, and 4294967296 is 2 to the 32nd, which would wrap to 0 in a 32-bit int.
    const std::string good = level4Text();
    // Counted from the end, so the position holds however long the lists before it are.
    const std::size_t sunHealth = tokens(good).size() - 2;  // the last two: maxSunHealth, startCredits
    // Token positions in level 4: 2 library version, 7 magic length, 14 spawnPointCount,
    // 18 spawn list length, 20-22 first spawn point's class id, tracking, version, 23 its object id,
    // 26 its x, 31 its count, 33 its enemyType length, 35 and 36 the second's class id and object id.
    return {
        {"empty file", "", "file ends before"},
        {"not an archive", "hello world", "wrong signature"},
        {"other signature", withToken(1, "serialization::archivX"), "wrong signature"},
        {"newer archive version", withToken(2, "99"), "unsupported archive version 99"},
        {"older archive version", withToken(2, "3"), "unsupported archive version 3"},
        {"magic over six bytes", withToken(7, "7"), "at most 6 fit"},
        {"list longer than the file", withToken(18, "4000000000"), "more than the file holds"},
        {"small file with a huge list",
         "22 serialization::archive 18 0 0 0 0 6 67 86 76 86 76 0 13 5 0 0 4294967295 0 3 1 0", "more than the file holds"},
        {"negative list length", withToken(18, "-1"), "not a count"},
        {"null pointer", withToken(20, "-1"), "class id -1"},
        {"wrong class id", withToken(35, "6"), "class id 6"},
        {"untracked spawn point", withToken(21, "0"), "tracking flag"},
        {"unknown class version", withToken(22, "1"), "class version"},
        {"back-reference to an earlier object", withToken(36, "0"), "object id 0"},
        {"string longer than the file", withToken(33, "999999"), "more than the file holds"},
        {"float beyond the range", withToken(26, "1e999"), "out of range"},
        {"float that is not a number", withToken(26, "nan"), "not a number"},
        {"int beyond the range", withToken(31, "4294967296"), "does not fit an int"},
        {"number with trailing junk", withToken(31, "14x"), "not a number"},
        {"cut in the middle", good.substr(0, good.size() / 2), "file ends before"},
        {"data after the level", good + " 7", "after the level"},
        // Read in full, but not a level that can be played: the sun's share divides by it.
        {"sun without health", withToken(sunHealth, "0"), "maxSunHealth must be above 0"},
        {"sun with negative health", withToken(sunHealth, "-2500"), "maxSunHealth must be above 0"},
    };
}

TEST(LevelFile, RefusesWhatItCannotReadAndLeavesTheLevelAlone)
{
    for (const BadArchive& bad : badArchives()) {
        SCOPED_TRACE(bad.name);
        Level level;
        // A marker value: if the reader filled the caller's level while parsing, a late refusal
        // such as data after the level would already have overwritten it.
        level.duration = 77;
        std::istringstream in(bad.text);
        try {
            readLevel(in, level, "bad.lvl");
            // Reached only if readLevel returned normally. An exception of another type is not
            // caught here and fails the test as well.
            ADD_FAILURE() << "read without complaint";
        } catch (const LevelFileError& e) {
            EXPECT_NE(e.reason().find(bad.reason), std::string::npos) << e.reason();
            EXPECT_EQ(std::string(e.what()), "level file bad.lvl cannot be read: " + e.reason());
        }
        EXPECT_EQ(level.duration, 77);
        EXPECT_TRUE(level.spawnPoints.empty());
        EXPECT_TRUE(level.planets.empty());
    }
}

TEST(LevelFile, ClampsHeaderCountsToTheirListsWithAWarning)
{
    struct Case {
        std::size_t token;
        const char* value;
        int expectedSpawnPoints;
        int expectedPlanets;
    };
    // Token 14 is spawnPointCount and 15 is planetCount; level 4 holds 13 and 5 entries. So 20
    // becomes 13, 6 becomes 5 and -3 becomes 0, while 2 is within range and stays.
    for (const Case& c : {Case{14, "20", 13, 5}, Case{15, "6", 13, 5}, Case{14, "-3", 0, 5}, Case{14, "2", 2, 5}}) {
        SCOPED_TRACE(std::string("token ") + std::to_string(c.token) + " = " + c.value);
        std::istringstream in(withToken(c.token, c.value));
        Level level;
        testing::internal::CaptureStderr();
        readLevel(in, level, "lying.lvl");
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(level.header.spawnPointCount, c.expectedSpawnPoints);
        EXPECT_EQ(level.header.planetCount, c.expectedPlanets);
        EXPECT_EQ(level.spawnPoints.size(), 13u) << "every stored entry is kept";
        // Only the case with the value 2 needs no clamping, and it must not produce the warning.
        const bool clamped = std::string(c.value) != "2";
        EXPECT_EQ(err.rfind("[warn] level file lying.lvl: ", 0) == 0, clamped) << err;
    }
}

TEST(LevelFile, LoadingAFileThatIsNotThereReturnsOne)
{
    Level level;
    level.duration = 77;
    // A file that cannot be opened is reported by the return value 1, while one that opens but
    // cannot be parsed throws, as the next test shows.
    EXPECT_EQ(loadLevelFile("data/levels/no-such-level.lvl", &level), 1);
    EXPECT_EQ(level.duration, 77);
}

TEST(LevelFile, LoadingABadFileReportsOneLineAndThrows)
{
    TemporaryFolder folder;
    const std::string text = withToken(36, "0");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream("bad.lvl") << text;
    Level level;
    testing::internal::CaptureStderr();
    EXPECT_THROW(loadLevelFile("bad.lvl", &level), LevelFileError);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind("[error] level file bad.lvl cannot be read: ", 0), 0u) << err;
    // Exactly one line break means the error was reported once, not again on its way up.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_TRUE(level.planets.empty());
}

// Without a window: loading a level makes no OpenGL object, so a game without a screen can play it.
TEST(LevelFile, LoadsLevel4FromTheDataTreeWithItsPlanetsReady)
{
    Level level;
    // The path is relative, so the test has to be started in a folder that holds the data tree.
    ASSERT_EQ(loadLevelFile("data/levels/lvl4.lvl", &level), 0);
    Level expected;
    buildBuiltInLevel(expected);
    expectSameStoredContent(level, expected);
    ASSERT_EQ(level.spawnPoints.size(), 13u);
    ASSERT_EQ(level.planets.size(), 5u);
    EXPECT_EQ(level.duration, 200);
    EXPECT_EQ(level.maxSunHealth, 2500.0f);
    EXPECT_EQ(level.startCredits, 400);
    for (const Planet* planet : level.planets) {
        SCOPED_TRACE(planet->name);
        // Position, sphere radius and texture are not stored fields of their own; loading must
        // derive them from orbit, radius and texturePath.
        EXPECT_EQ(planet->position.x, planet->orbit.x);
        EXPECT_EQ(planet->position.y, planet->orbit.y);
        EXPECT_EQ(planet->position.z, planet->orbit.z);
        EXPECT_EQ(planet->sphere.radius, planet->radius) << "the sphere is rebuilt with the stored radius";
        EXPECT_EQ(planet->sphere.texture.path(), planet->texturePath);
        EXPECT_FALSE(planet->sphere.texture.loaded()) << "read when first drawn";
    }
}

TEST(LevelFile, WriteBuiltInLevelWritesLevel4UnderTheWorkingFolder)
{
    TemporaryFolder folder;
    // The writer does not create missing folders, as the next test relies on, so they have to
    // exist first.
    fs::create_directories("data/levels");
    ASSERT_TRUE(writeBuiltInLevel());
    EXPECT_EQ(readWholeFile("data/levels/lvl4.lvl"), level4Text());
}

TEST(LevelFile, WriteBuiltInLevelWarnsWhenItCannotWrite)
{
    TemporaryFolder folder;  // no data/levels here
    testing::internal::CaptureStderr();
    EXPECT_FALSE(writeBuiltInLevel());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind("[warn] ", 0), 0u) << err;
    EXPECT_FALSE(fs::exists("data/levels/lvl4.lvl"));
}

/*
 * Runs the built corvantis-level program as a separate process and checks its exit status,
 * standard output and standard error. The cases cover dumping an archive as JSON, building an
 * archive from JSON and writing the built-in level, each with its refusals. runTool starts the
 * program through a shell inside a chosen folder, so the test process keeps its own working
 * folder. A last test skips the program and reads the authored levels 1 to 3 directly.
 */
#include "level_test_util.h"

#include "support/paths.h"
#include "world/level.h"
#include "world/level_file.h"
#include "world/planet.h"
#include "world/spawn_point.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/wait.h>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The status is the exit code, or -1 if the pipe could not be opened or the command did not exit
// normally.
struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

// Runs the level tool with the arguments (already quoted) in `folder`.
ToolRun runTool(const std::string& arguments, const fs::path& folder = fs::current_path())
{
    // The process id in the name keeps test programs running side by side from sharing the file.
    // Within one process the runs follow one another, and each removes its file.
    const fs::path errFile = fs::temp_directory_path() / ("corvantis-level-err-" + std::to_string(getpid()));
    // popen delivers only standard output, so standard error goes to a file. Paths are put in
    // single quotes and must not contain one themselves. If the cd fails, the tool is not started
    // and the status is the shell's.
    const std::string command = "cd '" + folder.string() + "' && '" + buildPath("tools/corvantis-level") + "' " +
                                arguments + " 2>'" + errFile.string() + "'";
    ToolRun run{-1, "", ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    // Reads to the end before pclose, as a tool with much output would otherwise block on a full
    // pipe. Appending by length keeps zero bytes.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.out.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Read only after pclose has waited for the command, when the error text is complete.
    run.err = readWholeFile(errFile.string());
    fs::remove(errFile);
    return run;
}

// Every test gets a new folder of its own, removed afterwards even if the test stopped at a fatal
// assertion.
class LevelTool : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/corvantis-level-tool-XXXXXX";
        folder = mkdtemp(pattern);
    }
    void TearDown() override { fs::remove_all(folder); }

    // The full path is for the test's own reads and writes; commands use bare names, since runTool
    // changes into the folder first.
    std::string file(const std::string& name) const { return (folder / name).string(); }

    fs::path folder;
};

}  // namespace

TEST_F(LevelTool, DumpPrintsLevel4WithTheFieldsOwnNames)
{
    const ToolRun run = runTool("dump data/levels/lvl4.lvl", buildPath(""));
    ASSERT_EQ(run.status, 0) << run.err;
    const json level = json::parse(run.out);
    // Comparing whole objects also catches fields that are extra or renamed, not just wrong
    // values.
    EXPECT_EQ(level["header"], json::parse(R"({"magic": "CVLVL", "spawnPointCount": 13, "planetCount": 5})"));
    ASSERT_EQ(level["spawnPoints"].size(), 13u);
    // JSON numbers are compared as doubles, so the dump has to print the float as 0.65. Its
    // widened value, about 0.64999998, would not be equal.
    EXPECT_EQ(level["spawnPoints"][2], json::parse(R"({"position": {"x": 2, "y": 0.5, "z": 8}, "startTime": 44,
        "interval": 0.65, "count": 18, "spawned": 0, "enemyType": "1"})"));
    ASSERT_EQ(level["planets"].size(), 5u);
    EXPECT_EQ(level["planets"][3], json::parse(R"({"spinSpeed": 5, "orbitSpeed": 0.2, "radius": 1,
        "orbit": {"x": 10, "y": 10, "z": -4}, "texturePath": "data/textures/models/planets/grey-planet.tga",
        "name": "Grey Planet"})"));
    EXPECT_EQ(level["duration"], 200);
    EXPECT_EQ(level["towerTypes"], json::parse(R"(["BaseTower", "MageTower", "SplashTower", "FrostTower", "LaserTower"])"));
    EXPECT_EQ(level["maxSunHealth"], 2500);
    EXPECT_EQ(level["startCredits"], 400);
}

// What dump prints, build turns back into the same file, byte for byte.
TEST_F(LevelTool, BuildFromADumpGivesTheSameFile)
{
    const std::string original = buildPath("data/levels/lvl4.lvl");
    const ToolRun dumped = runTool("dump '" + original + "'");
    ASSERT_EQ(dumped.status, 0) << dumped.err;
    std::ofstream(file("lvl4.json")) << dumped.out;
    const ToolRun built = runTool("build lvl4.json rebuilt.lvl", folder);
    ASSERT_EQ(built.status, 0) << built.err;
    // Equality here needs every float in the JSON to lead back to the same float, and the order of
    // the lists to be kept.
    EXPECT_EQ(readWholeFile(file("rebuilt.lvl")), readWholeFile(original));
}

TEST_F(LevelTool, WriteBuiltinWritesLevel4IntoTheWorkingFolder)
{
    fs::create_directories(folder / "data/levels");
    const ToolRun run = runTool("write-builtin", folder);
    ASSERT_EQ(run.status, 0) << run.err;
    Level level4;
    buildBuiltInLevel(level4);
    EXPECT_EQ(readWholeFile(file("data/levels/lvl4.lvl")), archiveText(level4));

    // Without the folder the same command has to fail with status 1 and a warning.
    fs::remove_all(folder / "data");
    const ToolRun failed = runTool("write-builtin", folder);
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.err.rfind("[warn] ", 0), 0u) << failed.err;
}

TEST_F(LevelTool, DumpOfAnUnreadableFileFailsWithTheErrorLine)
{
    // The 9 stands where the length of the magic belongs, so reading stops there and the numbers
    // after it do not matter.
    std::ofstream(file("bad.lvl")) << "22 serialization::archive 18 0 0 0 0 9 1 2 3";
    const ToolRun bad = runTool("dump bad.lvl", folder);
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err, "[error] level file bad.lvl cannot be read: header.magic has 9 characters, at most 6 fit\n");
    // Nothing may be printed before the whole file has been accepted, or a script could take half
    // a dump for a level.
    EXPECT_TRUE(bad.out.empty());

    const ToolRun missing = runTool("dump missing.lvl", folder);
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "[error] level file missing.lvl cannot be opened\n");
}

TEST_F(LevelTool, BuildRefusesSourcesThatDoNotDescribeALevel)
{
    // Each case copies this valid level and breaks a single field, so the one expected message
    // must be about that field.
    const json good = json::parse(runTool("dump '" + buildPath("data/levels/lvl4.lvl") + "'").out);
    struct Case {
        const char* name;
        json source;
        const char* message;
    };
    std::vector<Case> cases;
    json missing = good;
    missing["spawnPoints"][1].erase("interval");
    cases.push_back({"missing field", missing, "spawnPoints[1].interval is missing"});
    json text = good;
    text["planets"][0]["radius"] = "big";
    cases.push_back({"text for a number", text, "planets[0].radius must be a number"});
    json fraction = good;
    fraction["startCredits"] = 4.5;
    cases.push_back({"fraction for a whole number", fraction, "startCredits must be a whole number"});
    json lying = good;
    // The two readers differ here: readLevel clamps a count of 6 for 5 planets with a warning,
    // while the build command refuses it.
    lying["header"]["planetCount"] = 6;
    cases.push_back({"count beyond its list", lying, "header.planetCount must lie between 0 and the number of planets (5)"});
    json flatVector = good;
    flatVector["spawnPoints"][0]["position"] = 3;
    cases.push_back({"number for a vector", flatVector, "spawnPoints[0].position must be an object"});
    json textList = good;
    textList["towerTypes"][2] = 7;
    cases.push_back({"number in the tower types", textList, "towerTypes[2] must be text"});
    json longMagic = good;
    longMagic["header"]["magic"] = "CVLVL12";
    cases.push_back({"magic over six bytes", longMagic, "header.magic is longer than 6 bytes"});

    // Zero itself is refused too, not just negative values.
    for (const double sun : {0.0, -1.0}) {
        json sunless = good;
        sunless["maxSunHealth"] = sun;
        cases.push_back({"sun health not above 0", sunless, "maxSunHealth must be above 0"});
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(file("source.json")) << c.source.dump();
        const ToolRun run = runTool("build source.json out.lvl", folder);
        EXPECT_EQ(run.status, 1);
        // Compares the complete error output, so the message must appear once and with nothing
        // around it.
        EXPECT_EQ(run.err, std::string("[error] level source source.json: ") + c.message + "\n");
    }
    std::ofstream(file("source.json")) << "{ not json";
    EXPECT_EQ(runTool("build source.json out.lvl", folder).status, 1);
    // An unknown command gives 2, which sets wrong usage apart from a level that was refused with
    // 1.
    EXPECT_EQ(runTool("frobnicate", folder).status, 2);
}

// Both forms name a field the same way, so a level maker finds in the JSON what a refused archive names.
TEST_F(LevelTool, BothFormsNameANestedFieldAlike)
{
    Level level;
    buildBuiltInLevel(level);
    std::string archive = archiveText(level);
    // The second planet's orbit: its z comes just before the texture path's length and text.
    const std::size_t texture = archive.find(" data/textures/models/planets/planet-neptune.tga");
    // The searches below count back from this position and would be meaningless if the path had
    // not been found.
    ASSERT_NE(texture, std::string::npos) << archive;
    // Walks back one space at a time. In a text such as "1 2 47 data/" the spaces are at 1, 3 and
    // 6: texture is 6, length becomes 3 and z becomes 1. Replacing length - z - 1 = 1 character
    // from z + 1 = 2 swaps exactly the 2 for the word.
    const std::size_t length = archive.rfind(' ', texture - 1);
    const std::size_t z = archive.rfind(' ', length - 1);
    archive.replace(z + 1, length - z - 1, "three");
    std::ofstream(file("bad.lvl")) << archive;
    const ToolRun dumped = runTool("dump bad.lvl", folder);
    EXPECT_EQ(dumped.err, "[error] level file bad.lvl cannot be read: planets[1].orbit.z is not a number\n");

    json source = json::parse(runTool("dump '" + buildPath("data/levels/lvl4.lvl") + "'").out);
    source["planets"][1]["orbit"]["z"] = "three";
    std::ofstream(file("bad.json")) << source.dump();
    const ToolRun built = runTool("build bad.json out.lvl", folder);
    EXPECT_EQ(built.err, "[error] level source bad.json: planets[1].orbit.z must be a number\n");
}

// Levels 1 to 3 are authored data; they must load and only name things the game knows.
TEST(AuthoredLevels, LoadAndNameKnownTowerTypes)
{
    // Must be extended when an authored level offers a new tower type.
    const std::set<std::string> towerTypes = {"BaseTower", "MageTower", "FrostTower", "SplashTower", "LaserTower"};
    for (int n = 1; n <= 3; ++n) {
        const std::string path = buildPath("data/levels/lvl" + std::to_string(n) + ".lvl");
        SCOPED_TRACE(path);
        std::ifstream in(path);
        ASSERT_TRUE(in);
        Level level;
        testing::internal::CaptureStderr();
        readLevel(in, level, path);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "no count needed clamping";
        // A count below its list is valid and gives no warning, so the silent load above does not
        // prove that every stored entry is used. This comparison does.
        EXPECT_EQ(level.header.spawnPointCount, static_cast<int>(level.spawnPoints.size()));
        EXPECT_EQ(level.header.planetCount, static_cast<int>(level.planets.size()));
        EXPECT_GT(level.duration, 0);
        EXPECT_GT(level.maxSunHealth, 0.0f);
        EXPECT_GT(level.startCredits, 0);
        for (const std::string& type : level.towerTypes)
            EXPECT_TRUE(towerTypes.count(type)) << type;
        for (const SpawnPoint* point : level.spawnPoints)
            EXPECT_FALSE(point->enemyType.empty());
        for (const Planet* planet : level.planets)
            EXPECT_GT(planet->radius, 0.0f);
    }
}

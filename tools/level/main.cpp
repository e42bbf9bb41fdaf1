// corvantis-level: the level makers' tool. Reads level files as JSON, builds them from JSON, and
// writes the built-in level 4.
#include "level_json.h"

#include "world/level.h"
#include "world/level_file.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>

// The game's entry file owns the program path; the tool names itself in its place.

namespace {

const char* const usage =
    "usage: corvantis-level dump FILE.lvl\n"
    "           prints the level as JSON on standard output\n"
    "       corvantis-level build SOURCE.json OUT.lvl\n"
    "           writes a level file from JSON of the shape dump prints\n"
    "       corvantis-level write-builtin\n"
    "           writes the built-in level 4 to data/levels/lvl4.lvl under the working directory\n"
    "Exit status: 0 on success, 1 when a file cannot be read or written, 2 on a wrong command line.\n";

int dump(const char* path)
{
    std::ifstream file(path);
    if (!file) {
        std::fprintf(stderr, "[error] level file %s cannot be opened\n", path);
        return 1;
    }
    Level level;
    try {
        readLevel(file, level, path);
    } catch (const LevelFileError& e) {
        std::fprintf(stderr, "[error] %s\n", e.what());
        return 1;
    }
    // Stored bytes that are not UTF-8 are shown as U+FFFD rather than refused.
    std::cout << levelToJson(level).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    return 0;
}

int build(const char* sourcePath, const char* outPath)
{
    std::ifstream source(sourcePath);
    if (!source) {
        std::fprintf(stderr, "[error] level source %s cannot be opened\n", sourcePath);
        return 1;
    }
    Level level;
    try {
        levelFromJson(nlohmann::json::parse(source), level);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "[error] level source %s: %s\n", sourcePath, e.what());
        return 1;
    }
    std::ofstream out(outPath, std::ios::out | std::ios::trunc);
    if (out)
        writeLevel(out, level);
    out.close();
    if (!out) {
        std::fprintf(stderr, "[error] level file %s cannot be written\n", outPath);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "dump") == 0)
        return dump(argv[2]);
    if (argc == 4 && std::strcmp(argv[1], "build") == 0)
        return build(argv[2], argv[3]);
    if (argc == 2 && std::strcmp(argv[1], "write-builtin") == 0)
        return writeBuiltInLevel() ? 0 : 1;
    std::fputs(usage, argc == 2 && std::strcmp(argv[1], "--help") == 0 ? stdout : stderr);
    return argc == 2 && std::strcmp(argv[1], "--help") == 0 ? 0 : 2;
}

#pragma once

#include <filesystem>
#include <string>
#include <vector>

// One family of generated game data (models, pictures, sound). Each family writes its files below
// the data directory it is given, deterministically: the same generator writes the same bytes.
// Its list of files is the one the build reads (`corvantis-datagen --list FAMILY`), so a file added
// to a family's table reaches the build without being named anywhere else.
struct DataFamily {
    const char* name;
    std::vector<std::string> (*list)();                     // paths below the data directory
    int (*generate)(const std::filesystem::path& dataDir);  // 0 on success
};

// The families, one row each; families.cpp lists them.
extern const DataFamily dataFamilies[];
extern const int dataFamilyCount;

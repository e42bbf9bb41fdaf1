#pragma once

#include <filesystem>
#include <string>
#include <vector>

// One family of generated game data (models, pictures, sound; and the desktop icons, which the
// install rules take from a folder of their own). Each family writes its files below the directory
// it is given, deterministically: the same generator writes the same bytes. Its list of files is the
// one the build reads (`corvantis-datagen --list FAMILY`), so a file added to a family's table
// reaches the build without being named anywhere else.
struct DataFamily {
    const char* name;
    std::vector<std::string> (*list)();                 // paths below the directory generate is given
    int (*generate)(const std::filesystem::path& dir);  // 0 on success
    bool inDataTree;                                    // written below data/, listed by --families
};

// The families, one row each; families.cpp lists them.
extern const DataFamily dataFamilies[];
extern const int dataFamilyCount;

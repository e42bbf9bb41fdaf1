#pragma once

#include <filesystem>

// One family of generated game data (models, pictures, sound, levels; and the desktop icons, which the
// install rules take from a folder of their own). Each family writes its files below the directory it
// is given, deterministically: the same generator writes the same bytes.
struct DataFamily {
    const char* name;
    int (*generate)(const std::filesystem::path& dataDir);  // 0 on success
};

// The families, one row each; families.cpp lists them.
extern const DataFamily dataFamilies[];
extern const int dataFamilyCount;

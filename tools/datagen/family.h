#pragma once

#include <filesystem>

// One family of generated game data (models, pictures, sound, levels). Each family writes its files
// below the data directory it is given, deterministically: the same generator writes the same bytes.
struct DataFamily {
    const char* name;
    int (*generate)(const std::filesystem::path& dataDir);  // 0 on success
};

// The families, one row each; families.cpp lists them.
extern const DataFamily dataFamilies[];
extern const int dataFamilyCount;

#include "family.h"

int generateSoundFamily(const std::filesystem::path& dataDir);

// Each family adds its row here as it is written.
const DataFamily dataFamilies[] = {
    {"none", [](const std::filesystem::path&) { return 0; }},
    {"sound", generateSoundFamily},
};
const int dataFamilyCount = sizeof dataFamilies / sizeof dataFamilies[0];

#include "family.h"

// Each family adds its row here as it is written.
const DataFamily dataFamilies[] = {
    {"none", [](const std::filesystem::path&) { return 0; }},
};
const int dataFamilyCount = sizeof dataFamilies / sizeof dataFamilies[0];

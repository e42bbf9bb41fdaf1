#include "family.h"
#include "icons/icons.h"
#include "models/models_family.h"
#include "pictures/pictures.h"

int generateSoundFamily(const std::filesystem::path& dataDir);

// Each family adds its row here as it is written.
const DataFamily dataFamilies[] = {
    {"none", [](const std::filesystem::path&) { return 0; }},
    {"models", generateModels},
    {"pictures", generatePictures},
    {"sound", generateSoundFamily},
    {"icons", generateIcons},
};
const int dataFamilyCount = sizeof dataFamilies / sizeof dataFamilies[0];

#include "family.h"
#include "models/models_family.h"
#include "pictures/pictures.h"

// Each family adds its row here as it is written.
const DataFamily dataFamilies[] = {
    {"none", [](const std::filesystem::path&) { return 0; }},
    {"models", generateModels},
    {"pictures", generatePictures},
};
const int dataFamilyCount = sizeof dataFamilies / sizeof dataFamilies[0];

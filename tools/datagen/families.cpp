#include "family.h"
#include "models/models_family.h"
#include "pictures/pictures_family.h"
#include "sound/sound_family.h"

const DataFamily dataFamilies[] = {
    {"models", listModels, generateModels},
    {"pictures", listPictures, generatePictures},
    {"sound", listSound, generateSound},
};
const int dataFamilyCount = sizeof dataFamilies / sizeof dataFamilies[0];

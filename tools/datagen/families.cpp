/*
 * Ties the name of a data family to its list and generate functions; only the icons are marked as
 * outside the data tree.
 */
#include "family.h"
#include "icons/icons_family.h"
#include "models/models_family.h"
#include "pictures/pictures_family.h"
#include "sound/sound_family.h"

const DataFamily dataFamilies[] = {
    {"models", listModels, generateModels, true},
    {"pictures", listPictures, generatePictures, true},
    {"sound", listSound, generateSound, true},
    {"icons", listIcons, generateIcons, false},
};
const int dataFamilyCount = sizeof dataFamilies / sizeof dataFamilies[0];

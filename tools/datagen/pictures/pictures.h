#pragma once

#include "common/image.h"

#include <filesystem>

// Every picture and picture font of the game's data tree, with the painter that makes it.
struct PictureFile {
    const char* path;  // below the data folder
    Image (*paint)();
};
extern const PictureFile pictureFiles[];
extern const int pictureFileCount;

// Paints and writes them all below dataDir; 0 on success.
int generatePictures(const std::filesystem::path& dataDir);

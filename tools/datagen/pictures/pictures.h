#pragma once

#include "common/image.h"

#include <filesystem>
#include <string>

// Every picture and picture font of the game's data tree, with the painter that makes it.
struct PictureFile {
    const char* path;  // below the data folder
    Image (*paint)();
};
extern const PictureFile pictureFiles[];
extern const int pictureFileCount;

// Pictures with words, painted once per language (words.h).
struct PictureWords;
struct WordedPictureFile {
    const char* path;  // below the data folder for German, below locale/<code>/ for another language
    Image (*paint)(const PictureWords& words);
};
extern const WordedPictureFile wordedPictureFiles[];
extern const int wordedPictureFileCount;
std::string wordedPicturePath(const WordedPictureFile& file, const PictureWords& words);

// Paints and writes them all below dataDir; 0 on success.
int generatePictures(const std::filesystem::path& dataDir);

#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The `pictures` data family: planet, sun and sky textures, effects, the GUI's pictures and fonts,
// the level and story pictures and the intro.
std::vector<std::string> listPictures();
int generatePictures(const std::filesystem::path& dataDir);

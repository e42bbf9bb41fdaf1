#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The `sound` data family: every MP3 the game and its intro play, below sound/.
std::vector<std::string> listSound();
int generateSound(const std::filesystem::path& dataDir);

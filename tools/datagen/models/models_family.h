#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The `models` data family: every MD2 model, its skins and the tower pictures.
std::vector<std::string> listModels();
int generateModels(const std::filesystem::path& dataDir);

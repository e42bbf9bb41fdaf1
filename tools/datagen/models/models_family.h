#pragma once

#include <filesystem>

// The `models` data family: every MD2 model, its skins and the tower pictures, below `dataDir`.
int generateModels(const std::filesystem::path& dataDir);

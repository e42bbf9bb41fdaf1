#pragma once

#include "image.h"

#include <filesystem>

// Writes an uncompressed true-colour TGA (24-bit, or 32-bit when the image has alpha), stored bottom
// row first as most readers expect. Creates the parent folders. False (with a message) on failure.
bool writeTga(const std::filesystem::path& path, const Image& image);

#pragma once

#include "image.h"

#include <filesystem>

// Writes a PNG (RGB, or RGBA when the image has alpha) with stb_image_write. Creates the parent
// folders. False (with a message) on failure.
bool writePng(const std::filesystem::path& path, const Image& image);

#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

// An uncompressed true-colour TGA image. Pixels are RGB or RGBA bytes, top row first; the file is
// written bottom row first (the format's default origin), which is the row order OpenGL uploads.
struct TgaImage {
    int width = 0;
    int height = 0;
    int channels = 3;  // 3 (RGB) or 4 (RGBA)
    std::vector<uint8_t> pixels;
};

// Writes the image, creating missing parent folders; false when the file cannot be written.
bool writeTga(const std::filesystem::path& path, const TgaImage& image);

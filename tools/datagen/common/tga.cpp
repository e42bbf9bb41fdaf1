#include "common/tga.h"

#include <fstream>

bool writeTga(const std::filesystem::path& path, const TgaImage& image)
{
    if (image.width <= 0 || image.height <= 0 || image.width > 65535 || image.height > 65535) return false;
    if (image.channels != 3 && image.channels != 4) return false;
    const size_t rowBytes = static_cast<size_t>(image.width) * image.channels;
    if (image.pixels.size() != rowBytes * image.height) return false;

    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;

    const uint8_t header[18] = {
        0, 0, 2,                 // no id, no colour map, uncompressed true colour
        0, 0, 0, 0, 0,           // colour map spec (unused)
        0, 0, 0, 0,              // origin x, y
        static_cast<uint8_t>(image.width), static_cast<uint8_t>(image.width >> 8),
        static_cast<uint8_t>(image.height), static_cast<uint8_t>(image.height >> 8),
        static_cast<uint8_t>(image.channels * 8),
        static_cast<uint8_t>(image.channels == 4 ? 8 : 0),  // alpha bits; origin bottom left
    };
    out.write(reinterpret_cast<const char*>(header), sizeof header);

    std::vector<uint8_t> row(rowBytes);
    for (int y = image.height - 1; y >= 0; --y) {
        const uint8_t* src = image.pixels.data() + static_cast<size_t>(y) * rowBytes;
        for (int x = 0; x < image.width; ++x) {  // TGA stores BGR(A)
            const uint8_t* p = src + x * image.channels;
            uint8_t* q = row.data() + x * image.channels;
            q[0] = p[2];
            q[1] = p[1];
            q[2] = p[0];
            if (image.channels == 4) q[3] = p[3];
        }
        out.write(reinterpret_cast<const char*>(row.data()), static_cast<std::streamsize>(row.size()));
    }
    return static_cast<bool>(out);
}

/*
 * Builds the whole TGA in memory, an 18-byte header followed by the pixel rows, and writes it to
 * disk in one call.
 */
#include "tga.h"

#include <cstdio>
#include <fstream>

bool writeTga(const std::filesystem::path& path, const Image& image)
{
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    const int bytesPerPixel = image.hasAlpha ? 4 : 3;
    std::vector<std::uint8_t> bytes(18);
    bytes[2] = 2;  // uncompressed true colour
    // Width and height are 16-bit fields, low byte first: 300 is stored as 44, then 1, since 300 =
    // 1 * 256 + 44.
    bytes[12] = std::uint8_t(image.width & 0xff);
    bytes[13] = std::uint8_t(image.width >> 8);
    bytes[14] = std::uint8_t(image.height & 0xff);
    bytes[15] = std::uint8_t(image.height >> 8);
    bytes[16] = std::uint8_t(bytesPerPixel * 8);
    bytes[17] = image.hasAlpha ? 8 : 0;  // alpha bits; origin bit clear: bottom row first
    bytes.reserve(bytes.size() + std::size_t(image.width) * image.height * bytesPerPixel);
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            const Image::Pixel& p = image.at(x, y);
            // TGA keeps colour in blue, green, red order, unlike Image::Pixel.
            bytes.push_back(p.b);
            bytes.push_back(p.g);
            bytes.push_back(p.r);
            if (image.hasAlpha) bytes.push_back(p.a);
        }
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // A failed open also sets the stream's fail state, so it is caught here too.
    if (!out) {
        std::fprintf(stderr, "[datagen] cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Builds small TGA files in memory, so each test shows the exact bytes it feeds the decoder.
namespace tga {

using Bytes = std::vector<std::uint8_t>;

// The 18-byte header. `descriptor` bit 5 set means the top row is stored first.
inline Bytes header(int imageType, int width, int height, int bitsPerPixel, int descriptor = 0, int colourMapType = 0,
                    int paletteLength = 0, int paletteBits = 0)
{
    return Bytes{0,
                 std::uint8_t(colourMapType),
                 std::uint8_t(imageType),
                 0,
                 0,
                 std::uint8_t(paletteLength & 0xff),
                 std::uint8_t(paletteLength >> 8),
                 std::uint8_t(paletteBits),
                 0,
                 0,
                 0,
                 0,
                 std::uint8_t(width & 0xff),
                 std::uint8_t(width >> 8),
                 std::uint8_t(height & 0xff),
                 std::uint8_t(height >> 8),
                 std::uint8_t(bitsPerPixel),
                 std::uint8_t(descriptor)};
}

inline Bytes join(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// An uncompressed RGB or RGBA picture from rows given top row first as RGB(A) bytes; the file
// stores them bottom row first (the usual TGA origin) unless topFirst, and in BGR(A) order.
inline Bytes uncompressed(int width, int height, int bytesPerPixel, const Bytes& topFirstRgb, bool topFirst = false)
{
    Bytes file = header(2, width, height, bytesPerPixel * 8, topFirst ? 0x20 : 0);
    for (int row = 0; row < height; ++row) {
        const int source = topFirst ? row : height - 1 - row;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = &topFirstRgb[(source * width + x) * bytesPerPixel];
            file.push_back(p[2]);
            file.push_back(p[1]);
            file.push_back(p[0]);
            if (bytesPerPixel == 4) file.push_back(p[3]);
        }
    }
    return file;
}

inline void writeFile(const std::string& path, const Bytes& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

}  // namespace tga

#include "render/tga_image.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

// Only the TGA reader is compiled in, with private symbols, so no other image format can slip
// through under a .tga name and no other user of stb_image clashes with this copy.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_TGA
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace {

constexpr std::size_t headerSize = 18;

unsigned readLe16(const unsigned char* p) { return p[0] | (p[1] << 8); }

// stb_image pads a file that ends early with zero bytes and allocates whatever the header claims.
// This walk checks, before decoding, that the data really holds every byte the decoder will read,
// so a truncated or lying file fails and the allocation stays proportional to the file size.
bool holdsAllPixelData(const unsigned char* data, std::size_t size)
{
    if (size < headerSize) return false;
    const unsigned idLength = data[0];
    const unsigned colourMapType = data[1];
    const unsigned imageType = data[2];
    const unsigned paletteStart = readLe16(data + 3);
    const unsigned paletteLength = readLe16(data + 5);
    const unsigned paletteBits = data[7];
    const std::size_t width = readLe16(data + 12);
    const std::size_t height = readLe16(data + 14);
    const unsigned bitsPerPixel = data[16];

    const bool indexed = colourMapType == 1;
    const bool runLength = imageType >= 8;
    const std::size_t pixelBytes = (bitsPerPixel + 7) / 8;
    if (width == 0 || height == 0 || pixelBytes == 0) return false;

    std::size_t offset = headerSize + idLength;
    if (indexed) offset += paletteStart + std::size_t(paletteLength) * ((paletteBits + 7) / 8);
    if (offset > size) return false;
    const std::size_t available = size - offset;
    const std::size_t pixelCount = width * height;

    if (!runLength) return pixelCount <= available / pixelBytes;

    std::size_t pos = 0;
    for (std::size_t decoded = 0; decoded < pixelCount;) {
        if (pos >= available) return false;
        const unsigned command = data[offset + pos++];
        const std::size_t runPixels = std::min<std::size_t>(1 + (command & 0x7f), pixelCount - decoded);
        const std::size_t runBytes = (command & 0x80) ? pixelBytes : runPixels * pixelBytes;
        if (runBytes > available - pos) return false;
        pos += runBytes;
        decoded += runPixels;
    }
    return true;
}

void flipRows(TgaImage& image)
{
    const std::size_t rowBytes = std::size_t(image.width) * image.bytesPerPixel;
    std::vector<unsigned char> row(rowBytes);
    unsigned char* top = image.pixels.data();
    unsigned char* bottom = top + (image.height - 1) * rowBytes;
    for (; top < bottom; top += rowBytes, bottom -= rowBytes) {
        std::memcpy(row.data(), top, rowBytes);
        std::memcpy(top, bottom, rowBytes);
        std::memcpy(bottom, row.data(), rowBytes);
    }
}

}  // namespace

bool decodeTga(const unsigned char* data, std::size_t size, TgaImage::RowOrder order, TgaImage& image)
{
    image = TgaImage();
    if (!data || size > INT_MAX || !holdsAllPixelData(data, size)) return false;

    int width = 0, height = 0, components = 0;
    stbi_uc* decoded = stbi_load_from_memory(data, static_cast<int>(size), &width, &height, &components, 0);
    if (!decoded) return false;

    image.width = width;
    image.height = height;
    image.bytesPerPixel = components;
    image.fileBitsPerPixel = data[16];
    image.colourMapped = data[1] == 1;
    image.pixels.assign(decoded, decoded + std::size_t(width) * height * components);
    stbi_image_free(decoded);

    // The decoder hands out the top row first, whatever the file's own origin.
    if (order == TgaImage::RowOrder::BottomFirst) flipRows(image);
    return true;
}

bool readTgaFile(const char* path, TgaImage::RowOrder order, TgaImage& image)
{
    image = TgaImage();
    FILE* file = path ? std::fopen(path, "rb") : nullptr;
    if (!file) return false;

    std::vector<unsigned char> bytes;
    unsigned char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.insert(bytes.end(), buffer, buffer + got);
    const bool readFailed = std::ferror(file) != 0;
    std::fclose(file);
    if (readFailed) return false;
    return decodeTga(bytes.data(), bytes.size(), order, image);
}

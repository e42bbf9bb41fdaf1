#pragma once

#include <cstddef>
#include <vector>

// A decoded TGA picture: the one image format the game reads from its data tree.
//
// Decoding never trusts the file: a header that is not a TGA, a size the data cannot hold or a
// file that ends early makes the decode fail instead of reading past the end or padding.
struct TgaImage {
    // Which picture row comes first in `pixels`. OpenGL textures expect the bottom row first;
    // widget images and pixel checks read top row first.
    enum class RowOrder { BottomFirst, TopFirst };

    int width = 0;
    int height = 0;
    int bytesPerPixel = 0;  // 1 grey, 2 grey + alpha, 3 RGB, 4 RGBA
    // How the file itself stores its pixels: the decoder expands palettes and 15/16-bit colour to
    // RGB, which a reader that only takes true 24/32-bit pictures must be able to tell.
    int fileBitsPerPixel = 0;  // for a colour-mapped file, the size of its indices
    bool colourMapped = false;
    std::vector<unsigned char> pixels;  // width * height * bytesPerPixel, rows without padding
};

// Decodes a TGA held in memory (uncompressed or RLE; true-colour, grey or colour-mapped).
// Returns false and leaves `image` empty when the data is not a complete, sane TGA.
bool decodeTga(const unsigned char* data, std::size_t size, TgaImage::RowOrder order, TgaImage& image);

// Reads and decodes a TGA file. False when the file cannot be read or does not decode.
bool readTgaFile(const char* path, TgaImage::RowOrder order, TgaImage& image);

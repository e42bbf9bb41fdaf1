/*
 * Flattens an Image into one tightly packed byte buffer, three or four channels per pixel, and
 * hands it to stb_image_write, whose implementation is compiled into this translation unit.
 */
#include "png.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <cstdio>

bool writePng(const std::filesystem::path& path, const Image& image)
{
    std::error_code error;
    // The error_code overload does not throw; if the folder could not be made, the write below
    // fails and reports it.
    std::filesystem::create_directories(path.parent_path(), error);
    const int channels = image.hasAlpha ? 4 : 3;
    std::vector<unsigned char> bytes;
    bytes.reserve(std::size_t(image.width) * image.height * channels);
    for (const Image::Pixel& p : image.pixels) {
        bytes.push_back(p.r);
        bytes.push_back(p.g);
        bytes.push_back(p.b);
        if (image.hasAlpha) bytes.push_back(p.a);
    }
    if (!stbi_write_png(path.c_str(), image.width, image.height, channels, bytes.data(), image.width * channels)) {
        std::fprintf(stderr, "[datagen] cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

#include "ui/opengl_glfw_image_loader.h"

#include "render/tga_image.h"

#include <guichan/exception.hpp>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {
// Opaque pure magenta (R 255, G 0, B 255) as a pixel word: OpenGLImage makes it see-through.
constexpr std::uint32_t libraryColourKey = 0xffff00ffu;
}  // namespace

gcn::Image* OpenGLGLFWImageLoader::load(const std::string& filename, bool convertToDisplayFormat)
{
    TgaImage picture;
    if (!readTgaFile(filename.c_str(), TgaImage::RowOrder::TopFirst, picture)) {
        throw gcn::Exception("Unable to load image file: " + filename, "load", __FILE__, __LINE__);
    }
    const bool trueColour = !picture.colourMapped && (picture.fileBitsPerPixel == 24 || picture.fileBitsPerPixel == 32);
    if (!trueColour || (picture.bytesPerPixel != 3 && picture.bytesPerPixel != 4)) {
        std::fputs("[openglglfwimageloader] FATAL ERROR, wrong image format\n", stderr);
        return nullptr;
    }

    // One 32-bit word per pixel whose bytes read R, G, B, A in memory; RGB pictures are opaque.
    const std::size_t pixelCount = static_cast<std::size_t>(picture.width) * picture.height;
    std::vector<std::uint32_t> words(pixelCount);
    const unsigned char* source = picture.pixels.data();
    bool opaque = true;
    for (std::size_t i = 0; i < pixelCount; ++i, source += picture.bytesPerPixel) {
        const std::uint32_t alpha = picture.bytesPerPixel == 4 ? source[3] : 255u;
        words[i] = alpha << 24 | std::uint32_t(source[2]) << 16 | std::uint32_t(source[1]) << 8 | source[0];
        opaque = opaque && alpha == 255u && words[i] != libraryColourKey;
    }
    return new OpenGLPicture(words.data(), picture.width, picture.height, convertToDisplayFormat, opaque);
}


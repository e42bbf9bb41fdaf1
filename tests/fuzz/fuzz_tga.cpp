// Feeds arbitrary bytes to the TGA decoder that every texture and picture goes through.
#include "render/tga_image.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TgaImage image;
    if (decodeTga(data, size, TgaImage::RowOrder::BottomFirst, image)) {
        // A decoded image must be exactly as large as it says.
        if (image.pixels.size() != std::size_t(image.width) * image.height * image.bytesPerPixel) __builtin_trap();
    }
    decodeTga(data, size, TgaImage::RowOrder::TopFirst, image);
    return 0;
}

#include "ui/image_font.h"

#include <guichan/image.hpp>
#include <guichan/imagefont.hpp>

std::unique_ptr<gcn::ImageFont> loadImageFont(const char* file, const char* glyphs)
{
    // Built from a file name, the library's font would read the pixels of whatever it was given,
    // even no picture at all.
    std::unique_ptr<gcn::Image> picture(gcn::Image::load(file, false));
    if (!picture) return nullptr;
    auto font = std::make_unique<gcn::ImageFont>(picture.get(), glyphs);
    picture.release();  // the font owns it now
    return font;
}

#pragma once

#include <memory>

namespace gcn {
class ImageFont;
}

// A widget-library font from a picture whose glyphs stand in boxes of the colour of its top-left
// pixel. The font finds those boxes in the picture's pixels, so it is built from the picture before
// that becomes a texture. Null, after the image loader's line, for a picture the loader refuses;
// throws gcn::Exception for a file that cannot be read or holds no glyph boxes.
std::unique_ptr<gcn::ImageFont> loadImageFont(const char* file, const char* glyphs);

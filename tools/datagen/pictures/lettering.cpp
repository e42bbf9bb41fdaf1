/*
 * Opens a font file through FreeType and turns UTF-8 text into coverage masks with values from 0
 * to 1. A string is decoded to code points, its glyphs are rendered one by one, and their coverage
 * is added up along a pen that moves by whole pixels. Each FontFace owns its own FreeType library
 * and face from construction to destruction.
 */
#include "lettering.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <stdexcept>

namespace {

// The paths are absolute, so the DejaVu fonts must be installed at these places on the machine
// that paints. Mono uses the bold cut.
const char* fontFile(Typeface typeface)
{
    switch (typeface) {
    case Typeface::Sans: return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    case Typeface::SansBold: return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    case Typeface::SansCondensedBold: return "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf";
    case Typeface::Serif: return "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
    case Typeface::SerifBold: return "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf";
    case Typeface::Mono: return "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf";
    }
    return "";
}

}  // namespace

struct FontFace::Handles {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

FontFace::FontFace(Typeface typeface, int pixelSize) : handles(new Handles)
{
    const char* file = fontFile(typeface);
    // The three calls depend on each other, and the first failure skips the rest. A constructor
    // that throws gets no destructor call, so everything is released here; closing the library
    // also closes a face already opened from it.
    if (FT_Init_FreeType(&handles->library) != 0 || FT_New_Face(handles->library, file, 0, &handles->face) != 0 ||
        FT_Set_Pixel_Sizes(handles->face, 0, FT_UInt(pixelSize)) != 0) {
        if (handles->library) FT_Done_FreeType(handles->library);
        delete handles;
        throw std::runtime_error(std::string("cannot open font ") + file);
    }
}

FontFace::~FontFace()
{
    // The face must go first, because closing the library would free it and leave this call with a
    // dead handle.
    FT_Done_Face(handles->face);
    FT_Done_FreeType(handles->library);
    delete handles;
}

FontFace::Glyph FontFace::glyph(char32_t codepoint) const
{
    Glyph g;
    FT_Face face = handles->face;
    // A failed load yields an empty glyph with no advance, so the character drops out of the text
    // without an error.
    if (FT_Load_Char(face, codepoint, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return g;
    // FreeType reuses this bitmap for the next character loaded, hence the copy into a Mask.
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    g.coverage = Mask(int(bitmap.width), int(bitmap.rows));
    for (int y = 0; y < int(bitmap.rows); ++y)
        for (int x = 0; x < int(bitmap.width); ++x)
            g.coverage.ref(x, y) = bitmap.buffer[y * bitmap.pitch + x] / 255.f;
    g.left = face->glyph->bitmap_left;
    g.top = face->glyph->bitmap_top;
    // FreeType counts in 64ths of a pixel; adding 32 rounds to the nearest, so 672 (10.5 pixels)
    // becomes 11.
    g.advance = int((face->glyph->advance.x + 32) >> 6);
    return g;
}

// Both metrics round up so that no partial row is lost: 1217 / 64 is just over 19 and gives 20.
// FreeType's descender is negative and is flipped before rounding.
int FontFace::ascender() const { return int((handles->face->size->metrics.ascender + 63) >> 6); }
int FontFace::descender() const { return int((-handles->face->size->metrics.descender + 63) >> 6); }

int FontFace::width(const std::string& utf8) const
{
    int width = 0;
    for (char32_t c : decodeUtf8(utf8)) width += glyph(c).advance;
    return width;
}

Mask FontFace::text(const std::string& utf8) const
{
    const std::u32string codepoints = decodeUtf8(utf8);
    std::vector<Glyph> glyphs;
    int width = 0;
    for (char32_t c : codepoints) {
        glyphs.push_back(glyph(c));
        width += glyphs.back().advance;
    }
    // Room for overhanging strokes of the first and last letter.
    const int margin = 2;
    // The mask is 4 pixels wider than width() reports for the same text.
    Mask mask(width + 2 * margin, ascender() + descender());
    int pen = margin;
    for (const Glyph& g : glyphs) {
        for (int y = 0; y < g.coverage.height; ++y)
            for (int x = 0; x < g.coverage.width; ++x) {
                const int tx = pen + g.left + x, ty = ascender() - g.top + y;
                // Strokes that reach beyond the mask are cut off here instead of being written
                // outside it.
                if (tx < 0 || ty < 0 || tx >= mask.width || ty >= mask.height) continue;
                mask.ref(tx, ty) = std::min(1.f, mask.at(tx, ty) + g.coverage.at(x, y));
            }
        pen += g.advance;
    }
    return mask;
}

std::u32string decodeUtf8(const std::string& utf8)
{
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        int extra = c >= 0xf0 ? 3 : c >= 0xe0 ? 2 : c >= 0xc0 ? 1 : 0;
        // The shift keeps the payload bits of the lead byte. For the bytes C3 A9, C3 leaves 3, and
        // 3 * 64 + 0x29 gives E9, the letter é.
        char32_t cp = extra == 0 ? c : c & (0x3f >> extra);
        ++i;
        for (; extra > 0 && i < utf8.size(); --extra, ++i) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3f);
        out.push_back(cp);
    }
    return out;
}

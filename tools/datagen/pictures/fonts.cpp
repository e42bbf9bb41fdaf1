// Picture fonts in the widget library's layout: one row of glyph cells, each cell followed by a column
// of the separator colour, a separator row below, and the separator in the top-left pixel, where
// the library looks it up. The glyph cells' order is the glyph string the game hands the library.
//
// The library turns pure magenta (255, 0, 255) into transparent black when it loads a picture, which
// would make it equal to the transparent cell background; the separator is another colour. It is
// see-through all the same: in a scaled window a glyph's edge cuts pixels, whose covered samples
// take the texel beyond the edge (a multisampled pixel is shaded at its centre), and an opaque
// separator there drew thin coloured lines along the letters.
#include "canvas.h"
#include "lettering.h"
#include "painters.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

const Color separator{1.f, 0.f, 0.5f, 0.f};

struct FontLook {
    Typeface typeface;
    int pixelSize;
    Color top, bottom;  // vertical gradient of the glyphs
    bool shadow;        // a dark copy one pixel down and to the right
};

// Glyph strings are bytes in the game's 8-bit character set (Windows-1252), whose letters above 127
// that the game uses (ä, ö, ü, ß) have the same numbers in Unicode.
Image paintImageFont(const std::string& glyphs, const FontLook& look)
{
    const FontFace face(look.typeface, look.pixelSize);
    const int extra = look.shadow ? 1 : 0;
    const int cellHeight = face.ascender() + face.descender() + extra;

    struct Cell {
        FontFace::Glyph glyph;
        int width, offset;
    };
    std::vector<Cell> cells;
    int imageWidth = 1;
    for (unsigned char byte : glyphs) {
        Cell cell{face.glyph(char32_t(byte)), 0, 0};
        const FontFace::Glyph& g = cell.glyph;
        cell.offset = std::max(0, -g.left);  // letters that reach left of the pen (j) keep their stroke
        cell.width = std::max({1, g.advance, g.left + g.coverage.width}) + cell.offset + extra;
        imageWidth += cell.width + 1;
        cells.push_back(std::move(cell));
    }

    Canvas canvas(imageWidth, cellHeight + 1, separator);
    int x = 1;
    for (const Cell& cell : cells) {
        for (int j = 0; j < cellHeight; ++j)
            for (int i = 0; i < cell.width; ++i) canvas.set(x + i, j, withAlpha(look.top, 0));
        const FontFace::Glyph& g = cell.glyph;
        const int left = x + cell.offset + g.left, top = face.ascender() - g.top;
        if (look.shadow) canvas.paintMask(g.coverage, left + 1, top + 1, Color{0.f, 0.02f, 0.05f, 0.85f});
        canvas.paintMask(g.coverage, left, top, [&](int, int y) {
            return mix(look.top, look.bottom, clamp01(float(y) / float(cellHeight)));
        });
        // Keep every stroke inside its cell: nothing may touch the separators.
        for (int j = 0; j < cellHeight; ++j) {
            canvas.set(x - 1, j, separator);
            canvas.set(x + cell.width, j, separator);
        }
        x += cell.width + 1;
    }
    for (int i = 0; i < imageWidth; ++i) canvas.set(i, cellHeight, separator);
    return canvas.toImage(true);
}

}  // namespace

Image paintPanelFont()
{
    // White, so that the widgets' text colour shows unchanged.
    return paintImageFont(" abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,!?-+/():;%&`'*#=[]\"",
                          {Typeface::Sans, 12, Color{1, 1, 1}, Color{1, 1, 1}, false});
}

Image paintMessageFont()
{
    // The story is typed in German; its umlauts and sharp s take the places of 0, 2, 3 and 4.
    return paintImageFont(" abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ\xe4" "1\xf6\xfc\xdf" "56789.,!?-+/():;%&`'*#=[]\"",
                          {Typeface::SansBold, 22, Color{0.9f, 0.97f, 1.f}, Color{0.55f, 0.82f, 1.f}, true});
}

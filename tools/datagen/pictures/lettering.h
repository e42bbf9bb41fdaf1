#pragma once

#include "canvas.h"

#include <string>

// All lettering of the pictures is set with the DejaVu fonts through FreeType.
enum class Typeface { Sans, SansBold, SansCondensedBold, Serif, SerifBold, Mono };

// One typeface at one pixel size. Throws std::runtime_error when the font cannot be opened.
class FontFace {
public:
    FontFace(Typeface typeface, int pixelSize);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    struct Glyph {
        Mask coverage;
        int left = 0;     // from the pen position to the bitmap's left edge
        int top = 0;      // from the baseline up to the bitmap's top edge
        int advance = 0;  // whole pixels to the next pen position
    };
    Glyph glyph(char32_t codepoint) const;

    int ascender() const;   // pixels above the baseline
    int descender() const;  // pixels below the baseline (positive)
    // The UTF-8 text as one line: as wide as its advances, ascender + descender tall, baseline at ascender().
    Mask text(const std::string& utf8) const;
    int width(const std::string& utf8) const;

private:
    struct Handles;
    Handles* handles;
};

std::u32string decodeUtf8(const std::string& utf8);

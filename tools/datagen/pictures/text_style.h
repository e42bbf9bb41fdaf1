#pragma once

#include "canvas.h"
#include "lettering.h"

#include <string>

// How a line of lettering is painted: a vertical colour gradient, an optional outline, glow and shadow.
struct TextStyle {
    Color top{1, 1, 1, 1};
    Color bottom{1, 1, 1, 1};
    float outline = 0;
    Color outlineColor{0, 0, 0, 1};
    int glow = 0;  // blur radius of a halo around the letters
    Color glowColor{1, 1, 1, 0.8f};
    int shadow = 0;  // offset of a soft drop shadow down and to the right
};

// Paints one line with its left edge at x and its ascender line at y; returns the line's width.
int drawText(Canvas& canvas, const FontFace& face, const std::string& utf8, int x, int y, const TextStyle& style);
// The same, centred horizontally on centreX.
void drawTextCentred(Canvas& canvas, const FontFace& face, const std::string& utf8, int centreX, int y,
                     const TextStyle& style);

/*
 * Paints a line of lettering in layers cut from one mask: halo, shadow, outline and finally the
 * letters with their gradient, each over the one before. The centred form only works out the left
 * edge and hands over to the other.
 */
#include "text_style.h"

int drawText(Canvas& canvas, const FontFace& face, const std::string& utf8, int x, int y, const TextStyle& style)
{
    const Mask letters = face.text(utf8);
    // Leaves room for the layers that spread beyond the letters: an outline of 2, glow of 3 and
    // shadow of 2 give 2 + 9 + 2 + 3 = 16 pixels a side.
    const int pad = int(style.outline) + 3 * style.glow + style.shadow + 3;
    const Mask padded = letters.padded(pad);
    const Mask body = style.outline > 0 ? padded.grown(style.outline) : padded;
    const int left = x - pad - 2, top = y - pad;  // face.text leaves a 2-pixel margin on the left
    if (style.glow > 0) {
        Mask halo = body.blurred(style.glow);
        for (float& v : halo.values) v = clamp01(v * 1.8f);
        canvas.paintMask(halo, left, top, style.glowColor);
    }
    if (style.shadow > 0) canvas.paintMask(body.blurred(2), left + style.shadow, top + style.shadow, Color{0, 0, 0, 0.7f});
    if (style.outline > 0) canvas.paintMask(body, left, top, style.outlineColor);
    const float height = float(face.ascender() + face.descender());
    canvas.paintMask(padded, left, top, [&](int, int py) { return mix(style.top, style.bottom, clamp01((py - y) / height)); });
    return letters.width - 4;
}

void drawTextCentred(Canvas& canvas, const FontFace& face, const std::string& utf8, int centreX, int y,
                     const TextStyle& style)
{
    drawText(canvas, face, utf8, centreX - face.width(utf8) / 2, y, style);
}

// The pictures of the difficulties and of a day's result: the row of difficulties under the intro's
// title, the medal a won day earns, and the frame of the report the game fills in.
#include "canvas.h"
#include "painters.h"
#include "scenery.h"
#include "text_style.h"
#include "words.h"

#include <cmath>
#include <string>

namespace {

const Color accent{0.55f, 0.85f, 1.0f};
const Color gold{1.0f, 0.86f, 0.35f};

}  // namespace

Image paintDifficultyChoice(const PictureWords& words)
{
    // One cell per difficulty, keys 1 to 3; the intro dims the cells not chosen.
    const int cell = 220, h = 60, count = 3;
    Canvas canvas(cell * count, h, Color{1, 1, 1, 0});
    const FontFace key(Typeface::SansBold, 24), name(Typeface::SerifBold, 23);
    TextStyle keyStyle;
    keyStyle.top = keyStyle.bottom = Color{0.05f, 0.08f, 0.15f};
    TextStyle nameStyle;
    nameStyle.top = Color{1, 1, 1};
    nameStyle.bottom = Color{0.7f, 0.85f, 1.f};
    nameStyle.shadow = 2;
    for (int i = 0; i < count; ++i) {
        const float x = float(i * cell);
        canvas.fillRoundRect(x + 6, 4, cell - 12, h - 8, 12, Color{0.04f, 0.06f, 0.14f, 0.85f});
        canvas.strokeRoundRect(x + 7, 5, cell - 14, h - 10, 11, 2, withAlpha(accent, 0.9f));
        canvas.fillCircle(x + 34, h / 2.f, 17, gold);
        drawTextCentred(canvas, key, std::to_string(i + 1), int(x) + 34, (h - key.ascender() - key.descender()) / 2, keyStyle);
        drawTextCentred(canvas, name, words.difficulties[i], int(x) + 134, (h - name.ascender() - name.descender()) / 2,
                        nameStyle);
    }
    return canvas.toImage(true);
}

Image paintMedal()
{
    const int w = 36, h = 46;
    Canvas canvas(w, h, Color{1, 0.9f, 0.4f, 0});
    // The ribbon, then the disc hanging from it with a star struck into it.
    canvas.fillRect(10, 0, 7, 18, Color{0.75f, 0.1f, 0.12f});
    canvas.fillRect(19, 0, 7, 18, Color{0.15f, 0.3f, 0.8f});
    canvas.glow(18, 28, 18, Color{1.f, 0.8f, 0.3f, 0.5f});
    canvas.fillCircle(18, 28, 15, Color{0.75f, 0.55f, 0.12f});
    canvas.fillCircle(18, 28, 12.5f, gold);
    for (int i = 0; i < 5; ++i) {
        const float a = -float(M_PI) / 2 + float(i) * 4 * float(M_PI) / 5, b = a + 4 * float(M_PI) / 5;
        canvas.line(18 + 9 * std::cos(a), 28 + 9 * std::sin(a), 18 + 9 * std::cos(b), 28 + 9 * std::sin(b), 1.6f,
                    Color{0.6f, 0.4f, 0.05f});
    }
    return canvas.toImage(true);
}

Image paintOptions(const PictureWords& words)
{
    // The game writes the rows; the frame leaves room for the keys at its foot.
    const int w = 460, h = 320;
    Canvas canvas(w, h, Color{0.02f, 0.03f, 0.06f, 0});
    paintHeadedPanel(canvas, 0.92f, words.options);
    canvas.fillRect(30, h - 46, w - 60, 1, withAlpha(accent, 0.35f));
    return canvas.toImage(true);
}

Image paintReport(const PictureWords& words)
{
    const int w = 720, h = 600;
    Canvas canvas(w, h, Color{0.02f, 0.03f, 0.06f, 0});
    paintHeadedPanel(canvas, 0.92f, words.report);
    // The aliens by kind stand right of this line; the last line of the report below the other.
    canvas.fillRect(450, 100, 1, 260, withAlpha(accent, 0.35f));
    canvas.fillRect(30, h - 52, w - 60, 1, withAlpha(accent, 0.35f));
    return canvas.toImage(true);
}

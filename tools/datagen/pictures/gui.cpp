// The in-game panel and the pictures the GUI lays over the 3D view. The widget library draws the
// captions in the picture font's own white, so whatever lies behind them stays dark.
#include "canvas.h"
#include "noise.h"
#include "painters.h"
#include "scenery.h"
#include "text_style.h"
#include "words.h"

#include <cmath>
#include <string>

namespace {

// Colours shared by the pictures below: the steels shade the side panel, accent marks chevrons,
// key names and hints, and gold marks headings and the selection ring.
const Color steelDark{0.06f, 0.08f, 0.13f};
const Color steel{0.14f, 0.18f, 0.27f};
const Color accent{0.55f, 0.85f, 1.0f};
const Color gold{1.0f, 0.86f, 0.35f};

// A recessed bay with a bevelled rim.
void paintBay(Canvas& canvas, float x, float y, float w, float h)
{
    // The rim is a larger rectangle that the dark bay then covers except for 2 pixels on every
    // side, so the bay needs that much room around the given area.
    canvas.fillRoundRect(x - 2, y - 2, w + 4, h + 4, 7, Color{0.3f, 0.38f, 0.52f});
    canvas.fillRoundRect(x, y, w, h, 6, Color{0.02f, 0.03f, 0.06f});
    canvas.strokeRoundRect(x + 1.5f, y + 1.5f, w - 3, h - 3, 5, 1, Color{0.f, 0.f, 0.f, 0.6f});
}

// A scroll bar with a chevron pointing up or down.
void paintScrollBar(Canvas& canvas, float x, float y, float w, float h, bool up)
{
    canvas.fillRoundRect(x, y, w, h, 5, Color{0.24f, 0.3f, 0.42f});
    canvas.strokeRoundRect(x + 0.5f, y + 0.5f, w - 1, h - 1, 5, 1, Color{0.45f, 0.55f, 0.72f});
    // y grows downwards, so d = -1 puts the tip above the middle. A bar 20 high gives s = 5: the
    // tip lies 5 pixels above the centre and the arms end 11 to either side, 5 below it.
    const float cx = x + w / 2, cy = y + h / 2, s = h * 0.25f, d = up ? -1.f : 1.f;
    canvas.line(cx - 2.2f * s, cy - d * s, cx, cy + d * s, 2.5f, accent);
    canvas.line(cx, cy + d * s, cx + 2.2f * s, cy - d * s, 2.5f, accent);
}

}  // namespace

Image paintDay(const PictureWords& words, int day)
{
    const int w = 500, h = 150;
    // The background has alpha 0, so only the lettering with its outline and glow shows over the
    // view.
    Canvas canvas(w, h, Color{1, 1, 1, 0});
    const FontFace face(Typeface::SerifBold, 96);
    const TextStyle style{.top = {1.f, 0.97f, 0.8f}, .bottom = gold, .outline = 2.5f, .outlineColor = {0.25f, 0.12f, 0.02f, 1},
                          .glow = 6, .glowColor = {1.f, 0.6f, 0.15f, 0.55f}};
    const std::string text = std::string(words.day) + " " + std::to_string(day);
    drawTextCentred(canvas, face, text, w / 2, (h - face.ascender() - face.descender()) / 2, style);
    return canvas.toImage(true);
}

namespace {

// A full-screen scene with a headline and a line of text under it.
Image paintCutScene(std::uint32_t seed, const Color& nebula, const std::function<void(Canvas&)>& scene,
                    const PictureWords::CutScene& words, const Color& headlineColour)
{
    Canvas canvas(1024, 768, Color{});
    // Order matters: space is the backdrop, the scene goes over it and the texts come last, so
    // they stay readable where a scene reaches down to the headline.
    paintSpace(canvas, seed, nebula);
    scene(canvas);
    const FontFace big(Typeface::SerifBold, 72), small(Typeface::SansBold, 26);
    const TextStyle title{.top = {1, 1, 1}, .bottom = headlineColour, .outline = 2, .outlineColor = {0.05f, 0.03f, 0.02f, 1},
                          .glow = 8, .glowColor = withAlpha(headlineColour, 0.5f)};
    drawTextCentred(canvas, big, words.headline, 512, 540, title);
    TextStyle body;
    body.top = body.bottom = Color{0.92f, 0.94f, 1.f};
    body.shadow = 2;
    drawTextCentred(canvas, small, words.line, 512, 650, body);
    // The hint is optional; without one, nothing is drawn in its place.
    if (words.hint) {
        TextStyle hint;
        hint.top = hint.bottom = accent;
        hint.shadow = 2;
        drawTextCentred(canvas, FontFace(Typeface::SansBold, 22), words.hint, 512, 712, hint);
    }
    // The picture is opaque and full of dark gradients, so it is dithered against visible steps.
    return canvas.toImage(false, true);
}

}  // namespace

Image paintSidePanel(const PictureWords& words)
{
    Canvas canvas(200, 768, Color{});
    canvas.fill([](int x, int y) {
        // The noise is sampled 20 times more slowly across than down, which stretches it into
        // horizontal streaks like brushed metal. For noise between -1 and 1 the brightness factor
        // k runs from 0.9 to 1.05.
        const float brushed = 0.5f + 0.5f * tileNoise(x / 60.f, y / 3.f, 64, 301);
        const Color c = mix(steel, steelDark, y / 768.f);
        const float k = 0.9f + 0.15f * brushed;
        return Color{c.r * k, c.g * k, c.b * k, 1};
    });
    // A bright rim where the panel meets the 3D view.
    canvas.fillRect(0, 0, 2, 768, Color{0.45f, 0.6f, 0.8f});
    // The dark line beside the bright one makes the rim look raised.
    canvas.fillRect(2, 0, 2, 768, Color{0.f, 0.f, 0.f, 0.5f});

    // A dark plate behind "Credits:" and "Health:" and their values.
    paintBay(canvas, 16, 10, 174, 56);
    // Divides the plate, which spans y 10 to 66, into two rows.
    canvas.fillRect(24, 37, 158, 1, Color{0.25f, 0.32f, 0.45f});

    // The upper bar has to be painted before the bay below it: the bar ends at y 110, and the
    // bay's rim starts at 108 and covers its last two rows. The two bays lie 5 apart, which leaves
    // a single pixel between their rims.
    paintScrollBar(canvas, 20, 90, 160, 20, true);
    paintBay(canvas, 16, 110, 170, 170);
    paintBay(canvas, 16, 285, 170, 170);
    paintScrollBar(canvas, 20, 457, 160, 20, false);

    // Emblem and name in the free space below.
    canvas.fillRect(20, 500, 160, 1, Color{0.45f, 0.55f, 0.72f, 0.7f});
    paintSunDisc(canvas, 100, 585, 26, Color{1.f, 0.7f, 0.2f}, Color{1.f, 0.5f, 0.1f});
    canvas.ring(100, 585, 48, 1.2f, withAlpha(accent, 0.5f));
    canvas.ring(100, 585, 66, 1.0f, withAlpha(accent, 0.3f));
    // Using the ring's own radius, 48 here and 66 for the next planet, puts the planet's centre on
    // its orbit. The angle 0.6 with y subtracted gives about (140, 558), to the upper right of the
    // sun; the other one lands at the lower left.
    canvas.fillCircle(100 + 48 * std::cos(0.6f), 585 - 48 * std::sin(0.6f), 5, Color{0.3f, 0.55f, 0.9f});
    canvas.fillCircle(100 - 66 * std::cos(1.2f), 585 + 66 * std::sin(1.2f), 4, Color{0.8f, 0.45f, 0.3f});
    const FontFace name(Typeface::SerifBold, 26), hint(Typeface::Sans, 13);
    TextStyle title;
    title.top = Color{0.9f, 0.97f, 1.f};
    title.bottom = accent;
    title.glow = 3;
    title.glowColor = Color{0.3f, 0.6f, 1.f, 0.5f};
    drawTextCentred(canvas, name, "CORVANTIS", 100, 668, title);
    TextStyle small;
    small.top = small.bottom = Color{0.65f, 0.72f, 0.85f};
    drawTextCentred(canvas, hint, words.panelHint, 100, 712, small);
    return canvas.toImage(false);
}

Image paintSelectionRing()
{
    // Centred on the planet icon (radius 30) that the GUI draws 33, 32 pixels from the ring's corner.
    Canvas canvas(66, 64, Color{1, 0.9f, 0.3f, 0});
    // The coverage ends 1.4 + 0.5 pixels from the ring's middle, so 32.4 from the centre. The next
    // pixel centres beyond the top and bottom border would be at least 32.5 away, so the ring just
    // fits into 64 rows. A thinner pale ring then brightens its middle.
    canvas.ring(33, 32, 30.5f, 2.8f, gold);
    canvas.ring(33, 32, 30.5f, 1.0f, Color{1, 1, 0.85f});
    return canvas.toImage(true);
}

Image paintHelp(const PictureWords& words)
{
    // Drawn at (200, 200): as tall as the 768-pixel screen leaves room for.
    const int w = 600, h = 566;
    // The canvas starts transparent, and the headed panel is painted before any text so that the
    // columns lie on top of it.
    Canvas canvas(w, h, Color{0.02f, 0.03f, 0.06f, 0});
    paintHeadedPanel(canvas, 0.88f, words.help);
    const FontFace section(Typeface::SansBold, 17), key(Typeface::SansBold, 14), text(Typeface::Sans, 14);

    TextStyle sectionStyle;
    sectionStyle.top = sectionStyle.bottom = gold;
    TextStyle keyStyle;
    keyStyle.top = keyStyle.bottom = accent;
    TextStyle textStyle;
    textStyle.top = textStyle.bottom = Color{0.9f, 0.92f, 0.96f};

    // Lays out a heading and its rows: keys start at x and actions keyWidth further right. Nothing
    // here wraps or checks the height, so the positions passed in must leave room for the number
    // of rows in the word list.
    auto column = [&](const char* title, const std::vector<PictureWords::KeyRow>& rows, int x, int top, int keyWidth,
                      int rowsTop, int rowHeight) {
        drawText(canvas, section, title, x, top, sectionStyle);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const int y = rowsTop + int(i) * rowHeight;
            drawText(canvas, key, rows[i].key, x, y, keyStyle);
            drawText(canvas, text, rows[i].action, x + keyWidth, y, textStyle);
        }
    };
    // The controls have 20 pixels a row from y 98, so 17 rows end at 438, above the dividing line
    // at 456; an eighteenth would run into it.
    column(words.controlsHeading, words.controls, 30, 70, 132, 98, 20);
    column(words.graphicsHeading, words.graphics, 360, 70, 44, 98, 21);
    // What brings a player back (difficulty, report, the endless night) under the graphics keys,
    // a little tighter to fit above the choices.
    const int againTop = 98 + int(words.graphics.size()) * 21 + 6;
    // This block moves down by 21 pixels with each graphics row. Eight graphics rows, for example,
    // put its heading at 98 + 168 + 6 = 272 and its first row at 298.
    column(words.againHeading, words.again, 360, againTop, 54, againTop + 26, 19);
    canvas.fillRect(340, 72, 1, 380, withAlpha(accent, 0.35f));
    // The choices while the aliens come, across the whole width below both columns.
    canvas.fillRect(30, 456, w - 60, 1, withAlpha(accent, 0.35f));
    // From y 481 at 16 pixels a row, five rows end at 561, just inside the picture's height of
    // 566.
    column(words.choicesHeading, words.choices, 30, 459, 150, 481, 16);
    return canvas.toImage(true);
}


Image paintLoser(const PictureWords& words)
{
    return paintCutScene(
        401, Color{0.6f, 0.1f, 0.05f},
        [](Canvas& canvas) {
            // The sun bursts: a white-hot core, a red shock ring and glowing debris.
            canvas.glow(512, 290, 420, Color{1.f, 0.25f, 0.05f, 0.6f});
            // Glows add up: at the centre the two bring red to 0.6 + 0.9 = 1.5 and green to 0.78
            // on top of the background, so the middle turns from red to a hot orange.
            canvas.glow(512, 290, 180, Color{1.f, 0.7f, 0.3f, 0.9f});
            canvas.ring(512, 290, 200, 10, Color{1.f, 0.35f, 0.1f, 0.5f});
            // A thin bright ring on the same radius as the broad, dimmer one gives the shock wave
            // a sharp crest.
            canvas.ring(512, 290, 200, 3, Color{1.f, 0.8f, 0.5f, 0.7f});
            paintSunDisc(canvas, 512, 290, 60, Color{1.f, 0.55f, 0.2f}, Color{1.f, 0.3f, 0.05f});
            for (int i = 0; i < 40; ++i) {
                // Each step turns by about 137.5 degrees, so neighbouring pieces of debris fly far
                // apart and the directions do not line up in spokes. The remainder scatters the
                // distances between 110 and 279: i = 4 gives 212 % 170 = 42, so r = 152. The
                // pattern is the same on every run.
                const float angle = float(i) * 2.39996f, r = 110.f + float((i * 53) % 170);
                canvas.line(512 + std::cos(angle) * r, 290 + std::sin(angle) * r, 512 + std::cos(angle) * (r + 18),
                            290 + std::sin(angle) * (r + 18), 2.5f, Color{1.f, 0.6f, 0.25f, 0.8f});
            }
            // Painted after the blast, so the raiders stand in front of it.
            paintRaider(canvas, 200, 170, 70, false);
            paintRaider(canvas, 820, 420, 90, true);
            paintRaider(canvas, 760, 140, 50, true);
        },
        words.sunDestroyed, Color{1.f, 0.35f, 0.15f});
}

Image paintVictory(const PictureWords& words)
{
    return paintCutScene(
        402, Color{0.15f, 0.3f, 0.6f},
        [](Canvas& canvas) {
            paintSunDisc(canvas, 512, 280, 70, Color{1.f, 0.75f, 0.25f}, Color{1.f, 0.6f, 0.15f});
            // The orbits get the radii 140, 210 and 280. The planets below repeat these numbers,
            // so both must change together. The outermost orbit reaches down to y 560, where the
            // headline is later painted over it.
            for (int i = 1; i <= 3; ++i) canvas.ring(512, 280, 70.f + 70.f * i, 1.2f, withAlpha(accent, 0.25f));
            canvas.fillCircle(512 + 140 * std::cos(2.5f), 280 + 140 * std::sin(2.5f), 9, Color{0.3f, 0.55f, 0.95f});
            canvas.fillCircle(512 + 210 * std::cos(0.4f), 280 + 210 * std::sin(0.4f), 13, Color{0.85f, 0.5f, 0.3f});
            canvas.fillCircle(512 + 280 * std::cos(4.2f), 280 + 280 * std::sin(4.2f), 11, Color{0.6f, 0.6f, 0.62f});
        },
        words.dayWon, gold);
}

Image paintFinal(const PictureWords& words)
{
    return paintCutScene(
        403, Color{0.35f, 0.2f, 0.55f},
        [](Canvas& canvas) {
            paintSunDisc(canvas, 512, 270, 80, Color{1.f, 0.8f, 0.3f}, Color{1.f, 0.65f, 0.2f});
            // Fireworks of the rescued worlds.
            const Color colours[] = {{0.5f, 0.85f, 1.f}, {1.f, 0.85f, 0.35f}, {0.6f, 1.f, 0.6f}, {1.f, 0.5f, 0.8f}};
            // Each centre belongs to the colour with the same index, and the loop's count of 4 has
            // to match both arrays.
            const float centres[][2] = {{220, 160}, {800, 150}, {300, 380}, {760, 390}};
            for (int f = 0; f < 4; ++f)
                for (int i = 0; i < 16; ++i) {
                    // Sixteen steps of 22.5 degrees close the circle.
                    const float angle = float(i) * float(M_PI) / 8, x = centres[f][0], y = centres[f][1];
                    canvas.line(x + std::cos(angle) * 14, y + std::sin(angle) * 14, x + std::cos(angle) * 52,
                                y + std::sin(angle) * 52, 2.f, withAlpha(colours[f], 0.8f));
                    // The spark sits just past the spoke's end at 52 and, with its radius of 7,
                    // overlaps it, so the streak seems to burst into light.
                    canvas.glow(x + std::cos(angle) * 56, y + std::sin(angle) * 56, 7, colours[f]);
                }
        },
        words.gameWon, Color{0.6f, 0.9f, 1.f});
}

Image paintNightOver(const PictureWords& words)
{
    return paintCutScene(
        404, Color{0.1f, 0.1f, 0.3f},
        [](Canvas& canvas) {
            // The sun burnt down to an ember under the swarm that put it out; the scene keeps above
            // the band where the GUI writes the night's score.
            canvas.glow(512, 250, 260, Color{0.6f, 0.15f, 0.05f, 0.45f});
            paintSunDisc(canvas, 512, 250, 55, Color{0.55f, 0.2f, 0.1f}, Color{0.3f, 0.08f, 0.05f});
            canvas.ring(512, 250, 130, 1.2f, Color{0.5f, 0.6f, 0.9f, 0.2f});
            canvas.ring(512, 250, 190, 1.0f, Color{0.5f, 0.6f, 0.9f, 0.15f});
            for (int i = 0; i < 9; ++i) {
                // Nine steps of 0.7 radians go from 0.3 to 5.9, less than a full turn, so the
                // swarm surrounds the sun without the last raider coming round to the first. The
                // remainder varies the distance between 150 and 206.
                const float angle = float(i) * 0.7f + 0.3f, r = 150.f + float((i * 37) % 60);
                // The circle is stretched to 1.6 across and squeezed to 0.8 down, which keeps the
                // swarm wide but clear of the texts. For i = 1 the angle is 1.0 and r is 187,
                // which gives about (674, 376) and size 38. Sizes repeat as 28, 38, 48, and the
                // last argument alternates from one raider to the next.
                paintRaider(canvas, 512 + std::cos(angle) * r * 1.6f, 250 + std::sin(angle) * r * 0.8f, 28.f + float(i % 3) * 10.f, i % 2 == 0);
            }
        },
        words.nightOver, Color{0.75f, 0.6f, 1.f});
}

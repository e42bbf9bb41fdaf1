// The intro's pictures: a deep-space backdrop, three logo screens of the studio, the title with its
// badge, the message bar the story is typed into, and the three story pictures above it.
#include "canvas.h"
#include "noise.h"
#include "painters.h"
#include "scenery.h"
#include "text_style.h"
#include "words.h"

#include <cmath>
#include <string>

namespace {

// All sizes and positions below are in pixels, with y growing downwards. A bar of 240 on a screen
// of 768 leaves 528 rows above it when it sits at the bottom edge.
const int screenWidth = 1024, screenHeight = 768;
const int barHeight = 240;  // the story's first line sits 552 pixels down, a little below the bar's top
const Color cyan{0.55f, 0.85f, 1.0f};

// Shared by the studio's name and the title, so a change here shows in both. Only the glow differs
// by argument; paintTitle also thickens the outline on its own copy.
TextStyle metallic(int glow)
{
    TextStyle style;
    style.top = Color{1, 1, 1};
    style.bottom = Color{0.55f, 0.7f, 0.88f};
    style.outline = 2;
    style.outlineColor = Color{0.02f, 0.04f, 0.1f, 1};
    style.glow = glow;
    style.glowColor = Color{0.3f, 0.6f, 1.f, 0.6f};
    return style;
}

// The studio's sign: an orbit ring around a small star, with its name.
void paintStudioMark(Canvas& canvas, int cx, int y)
{
    // The order matters, as later shapes cover earlier ones: halo, star, orbit, then the small
    // planet on top of the orbit line. With radius 36 the orbit spans y + 12 to y + 84, which
    // keeps it clear of the name starting at y + 100.
    canvas.glow(float(cx), float(y + 48), 60, Color{0.4f, 0.7f, 1.f, 0.6f});
    canvas.fillCircle(float(cx), float(y + 48), 16, Color{0.9f, 0.97f, 1.f});
    canvas.ring(float(cx), float(y + 48), 36, 3, cyan);
    // The planet sits on the orbit at -0.7 radians. Since y grows downwards, that is about 28
    // pixels right of the star's centre and 23 above it.
    canvas.fillCircle(float(cx) + 36 * std::cos(-0.7f), float(y + 48) + 36 * std::sin(-0.7f), 7, Color{1.f, 0.75f, 0.3f});
    const FontFace name(Typeface::SansBold, 84);
    drawTextCentred(canvas, name, "TOVAN", cx, y + 100, metallic(6));
}

// Neither text may be null, because the first character of both is read. An empty text leaves its
// line out.
Image paintLogo(const char* above, const char* below)
{
    const int w = 640, h = 330;
    Canvas canvas(w, h, Color{1, 1, 1, 0});
    const FontFace words(Typeface::Serif, 30);
    TextStyle style;
    style.top = style.bottom = Color{0.85f, 0.9f, 1.f};
    style.glow = 3;
    style.glowColor = Color{0.f, 0.f, 0.f, 0.8f};
    int y = 10;
    if (*above) {
        drawTextCentred(canvas, words, above, w / 2, y, style);
        // The upper line pushes the mark down, and the lower line follows the mark. With an upper
        // line the mark starts at 50 and a lower line would start at 265; without one they start
        // at 10 and 225.
        y += 40;
    }
    paintStudioMark(canvas, w / 2, y);
    if (*below) drawTextCentred(canvas, words, below, w / 2, y + 215, style);
    return canvas.toImage(true);
}

// A story picture: space above the message bar, with a scene painted into it.
Image paintStory(std::uint32_t seed, const Color& nebula, const std::function<void(Canvas&)>& scene)
{
    // The sky is painted before the scene runs, so a scene can paint over it or read it back, as
    // paintStoryStaff does to tint the air near its horizon.
    Canvas canvas(screenWidth, screenHeight, Color{});
    paintSpace(canvas, seed, nebula);
    scene(canvas);
    return canvas.toImage(false, true);
}

// A person seen from behind: head, neck and square shoulders, dark against the light.
void paintFigure(Canvas& canvas, float x, float groundY, float height, const Color& colour)
{
    // All parts are fractions of the height, so a figure scales as a whole. For height 100 on
    // ground 500 the shoulders lie at 424, the neck runs from 418 to 426 to overlap both head and
    // body, and the head of radius 11 around 411 reaches up to 400, exactly the full height.
    const float shoulders = groundY - height * 0.76f;
    canvas.fillRoundRect(x - height * 0.2f, shoulders, height * 0.4f, height * 0.76f, height * 0.07f, colour);
    canvas.fillRect(int(x - height * 0.05f), int(shoulders - height * 0.06f), int(height * 0.1f) + 1, int(height * 0.08f), colour);
    canvas.fillCircle(x, groundY - height * 0.89f, height * 0.11f, colour);
}

}  // namespace

Image paintIntroBackground()
{
    Canvas canvas(screenWidth, screenHeight, Color{});
    paintSpace(canvas, 501, Color{0.2f, 0.3f, 0.7f});
    // A warm light in the upper right corner, wide enough to run past the picture's edges, set
    // against the blue nebula.
    canvas.glow(880, 120, 500, Color{1.f, 0.6f, 0.3f, 0.25f});
    return canvas.toImage(false, true);
}

Image paintProudlyPresents() { return paintLogo("", "proudly presents"); }
Image paintProduction() { return paintLogo("a", "production"); }
Image paintPoweredBy() { return paintLogo("powered by", ""); }

Image paintTitle()
{
    const int w = 820, h = 230;
    Canvas canvas(w, h, Color{1, 1, 1, 0});
    const FontFace face(Typeface::SerifBold, 140);
    TextStyle style = metallic(10);
    style.outline = 3;
    // The text is placed by the top of its line, so half of the height left over goes above it. An
    // ascender of 120 and a descender of 30, for example, would give (230 - 150) / 2 = 40.
    drawTextCentred(canvas, face, "Corvantis", w / 2, (h - face.ascender() - face.descender()) / 2, style);
    return canvas.toImage(true);
}

Image paintBetaBadge()
{
    const int w = 150, h = 56;
    Canvas canvas(w, h, Color{1, 1, 1, 0});
    canvas.fillRoundRect(3, 3, w - 6, h - 6, 12, Color{0.75f, 0.08f, 0.05f});
    // The border lies 2 pixels further in than the red plate and its corner radius is 2 smaller,
    // so both curves run parallel.
    canvas.strokeRoundRect(5, 5, w - 10, h - 10, 10, 2, Color{1.f, 0.75f, 0.5f});
    const FontFace face(Typeface::SansBold, 32);
    TextStyle style;
    style.top = Color{1, 1, 1};
    style.bottom = Color{1.f, 0.9f, 0.75f};
    style.shadow = 2;
    drawTextCentred(canvas, face, "BETA", w / 2, (h - face.ascender() - face.descender()) / 2, style);
    return canvas.toImage(true);
}

Image paintMessageBar()
{
    Canvas canvas(screenWidth, barHeight, Color{});
    canvas.fill([](int x, int y) {
        const float scan = (y % 3 == 0) ? 0.9f : 1.f;  // faint lines of a screen
        // The bar darkens from full brightness at the top to about 0.6 at the bottom. Row 120 gets
        // 0.8, and as a multiple of 3 it is dimmed once more to 0.72.
        const float shade = (0.6f + 0.4f * (1 - float(y) / barHeight)) * scan;
        // Stretching the noise far more in x than in y turns its blobs into horizontal streaks
        // like brushed metal. The coordinates stay below 12 and 60, so the period of 64 never
        // shows as a repeat.
        const float brushed = 0.04f * tileNoise(x / 90.f, y / 4.f, 64, 601);
        return Color{(0.03f + brushed) * shade, (0.06f + brushed) * shade, (0.12f + brushed) * shade, 0.92f};
    });
    canvas.fillRect(0, 0, screenWidth, 3, cyan);
    canvas.fillRect(0, 3, screenWidth, 2, Color{0.1f, 0.3f, 0.5f});
    // The speaker: the scientist on a round screen left of the text.
    const float cx = 100, cy = barHeight / 2.f, r = 72;
    canvas.fillCircle(cx, cy, r, Color{0.04f, 0.12f, 0.2f});
    canvas.glow(cx, cy, r, Color{0.2f, 0.6f, 0.9f, 0.35f});
    const Color holo{0.45f, 0.75f, 0.95f, 0.9f};
    for (int j = int(cy); j <= int(cy + r); ++j)  // shoulders: the top of a wide disc, cut by the screen
        for (int i = int(cx - r); i <= int(cx + r); ++i) {
            // The disc is an ellipse 58 wide and 50 high to each side, centred 78 below the middle
            // of the screen, so its top edge starts 28 below that middle. The added 0.5 measures
            // from pixel centres.
            const float shoulders = std::hypot((i + 0.5f - cx) / 58.f, (j + 0.5f - (cy + 78)) / 50.f);
            const float inside = r - std::hypot(i + 0.5f - cx, j + 0.5f - cy);
            // Two soft edges are multiplied: the factor 40 fades the shoulders' outline over
            // little more than a pixel, and the distance to the rim fades the last pixel inside
            // the round screen. Without the second one the shoulders would spill over the rim.
            canvas.blend(i, j, holo, clamp01((1 - shoulders) * 40.f) * clamp01(inside));
        }
    canvas.fillCircle(cx, cy - 8, 24, holo);
    canvas.ring(cx - 9, cy - 10, 6, 2, Color{0.05f, 0.15f, 0.25f});  // spectacles
    canvas.ring(cx + 9, cy - 10, 6, 2, Color{0.05f, 0.15f, 0.25f});
    // The bridge spans exactly the gap between the lenses: centres 9 to either side less a radius
    // of 6 leave 3 on each side.
    canvas.line(cx - 3, cy - 10, cx + 3, cy - 10, 2, Color{0.05f, 0.15f, 0.25f});
    // The rim comes after the figure so that it covers the edge where the shoulders are cut.
    canvas.ring(cx, cy, r, 3, cyan);
    canvas.fillRect(186, 24, 1, barHeight - 48, withAlpha(cyan, 0.4f));
    return canvas.toImage(true);
}

Image paintWhite()
{
    Canvas canvas(screenWidth, screenHeight, Color{1, 1, 1, 1});
    return canvas.toImage(false);
}

Image paintStoryAliens()
{
    return paintStory(701, Color{0.5f, 0.15f, 0.1f}, [](Canvas& canvas) {
        paintSunDisc(canvas, 300, 280, 110, Color{1.f, 0.65f, 0.2f}, Color{1.f, 0.45f, 0.1f});
        // A swarm closing in from the right.
        const float ships[][3] = {{620, 180, 60}, {700, 300, 80}, {820, 140, 46}, {880, 380, 70}, {760, 460, 52},
                                  {950, 240, 40}, {560, 400, 44}, {990, 120, 30}, {660, 90, 34}};
        // The rows are painted in the order listed, so where two ships overlap the later row lies
        // on top.
        for (const auto& s : ships) paintRaider(canvas, s[0], s[1], s[2], true);
    });
}

Image paintStoryTowers(const PictureWords& words)
{
    // A blueprint of the towers the scientist has in his lab.
    Canvas canvas(screenWidth, screenHeight, Color{});
    // This picture fills its own canvas instead of going through paintStory, because its ground is
    // blue paper and not space. The same small offset goes to all three channels, which mottles
    // the paper's brightness.
    canvas.fill([](int x, int y) {
        const float n = 0.03f * fbm3(x / 200.f, y / 200.f, 0.5f, 3, 801);
        return Color{0.05f + n, 0.16f + n, 0.36f + n, 1};
    });
    const Color grid{0.6f, 0.8f, 1.f, 0.12f}, ink{0.85f, 0.93f, 1.f, 0.9f};
    for (int x = 0; x < screenWidth; x += 32) canvas.fillRect(x, 0, 1, screenHeight, grid);
    for (int y = 0; y < screenHeight; y += 32) canvas.fillRect(0, y, screenWidth, 1, grid);
    // The planet's curve with three towers standing on it.
    const float planetX = 512, planetY = 1500, planetR = 1050;
    // The centre lies far below the picture, so just the top of the circle shows: it peaks at 1500
    // - 1050 = 450 in the middle and falls to about 583 at the left edge.
    canvas.ring(planetX, planetY, planetR, 3, ink);
    const float angles[] = {-0.28f, 0.f, 0.28f}, heights[] = {260, 360, 220};
    for (int i = 0; i < 3; ++i) {
        const float a = angles[i], h = heights[i];
        // The angles are radians from straight up, seen from the planet's centre. At 0 the foot is
        // (512, 450); at 0.28 it is about (802, 491).
        const float bx = planetX + std::sin(a) * planetR, by = planetY - std::cos(a) * planetR;
        // (ux, uy) points away from the planet's centre and (px, py) along its surface to the
        // right, so a tower leans with the ground it stands on.
        const float ux = std::sin(a), uy = -std::cos(a), px = std::cos(a), py = std::sin(a);
        // Turns a place on the tower, given as height above the foot and distance from its axis,
        // into picture coordinates. For the middle tower, 306 up and 10 to the left is (502, 144).
        auto at = [&](float along, float across, float& x, float& y) {
            x = bx + ux * along + px * across;
            y = by + uy * along + py * across;
        };
        float x0, y0, x1, y1, x2, y2, x3, y3;
        // The outline tapers from 72 pixels at the foot to 20 at the top. Three lines are enough,
        // as the planet's curve closes the foot.
        at(0, -36, x0, y0);
        at(h * 0.85f, -10, x1, y1);
        at(h * 0.85f, 10, x2, y2);
        at(0, 36, x3, y3);
        canvas.line(x0, y0, x1, y1, 2.5f, ink);
        canvas.line(x1, y1, x2, y2, 2.5f, ink);
        canvas.line(x2, y2, x3, y3, 2.5f, ink);
        // A brace climbs from the left side to the right side, ending where the next one's height
        // begins. The half width 36 - 26 * k shrinks roughly with the taper.
        for (float k = 0.15f; k < 0.85f; k += 0.14f) {  // cross bracing
            float ax, ay, bx2, by2;
            at(h * k, -36 + 26 * k, ax, ay);
            at(h * (k + 0.14f), 36 - 26 * (k + 0.14f), bx2, by2);
            canvas.line(ax, ay, bx2, by2, 1.2f, withAlpha(ink, 0.6f));
        }
        float tx, ty;
        at(h * 0.85f + 22, 0, tx, ty);
        canvas.ring(tx, ty, 20, 2.5f, ink);
        canvas.fillCircle(tx, ty, 6, Color{1.f, 0.85f, 0.4f});
        // A dimension line beside the tallest tower.
        if (i == 1) {
            float dx0, dy0, dx1, dy1;
            at(0, 80, dx0, dy0);
            at(h + 42, 80, dx1, dy1);
            canvas.line(dx0, dy0, dx1, dy1, 1.2f, ink);
            // The end ticks are plain horizontal lines, which works because the middle tower has
            // angle 0 and its dimension line is vertical. A leaning tower would need them turned
            // as well.
            canvas.line(dx0 - 8, dy0, dx0 + 8, dy0, 1.2f, ink);
            canvas.line(dx1 - 8, dy1, dx1 + 8, dy1, 1.2f, ink);
            const FontFace label(Typeface::Mono, 18);
            TextStyle style;
            style.top = style.bottom = ink;
            drawText(canvas, label, "~ 400 km", int(dx1) + 14, int((dy0 + dy1) / 2), style);
        }
    }
    const FontFace title(Typeface::Mono, 26);
    TextStyle style;
    style.top = style.bottom = ink;
    drawText(canvas, title, words.towerSheet, 40, 36, style);
    canvas.strokeRoundRect(24, 24, screenWidth - 48, 520, 4, 2, withAlpha(ink, 0.5f));
    return canvas.toImage(false);
}

Image paintStoryStaff()
{
    return paintStory(901, Color{0.2f, 0.35f, 0.6f}, [](Canvas& canvas) {
        paintSunDisc(canvas, 512, 170, 90, Color{1.f, 0.75f, 0.25f}, Color{1.f, 0.55f, 0.15f});
        // The people of the home world on the horizon, dark against the glow of their sun.
        const auto horizon = [](float x) { return 440 + 25 * std::cos((x - 512) / 700.f * float(M_PI)); };
        // The new colour of a pixel depends on its own old colour and its position, so the sky can
        // be read and replaced in one pass. The horizon dips to 465 in the middle and rises to
        // about 423 at the left edge.
        canvas.fill([&canvas, &horizon](int x, int y) {
            const Color c = canvas.get(x, y);
            const float ground = horizon(float(x));
            if (y < ground) {
                // The dusk is full at the horizon and gone 120 pixels above it. At 60 pixels it is
                // 0.5, which mixes in 30 percent of the brown.
                const float dusk = 1 - smoothstep(0, 120, ground - float(y));
                return mix(c, Color{0.55f, 0.28f, 0.1f}, dusk * 0.6f);
            }
            return mix(Color{0.22f, 0.14f, 0.08f}, Color{0.06f, 0.05f, 0.05f}, smoothstep(ground, ground + 50, float(y)));
        });
        // The rows go from back to front so that nearer people cover those behind: 13 figures of
        // height 110, then 10 of 140, then 7 of 170, each row lower in the picture and darker.
        for (int row = 0; row < 3; ++row) {
            const int count = 13 - 3 * row;
            const float feet = 500.f + 40.f * row, height = 110.f + 30.f * row;
            const float shade = 0.07f - 0.02f * row;
            for (int i = 0; i < count; ++i) {
                const float spacing = 1024.f / float(count);
                // A figure stands in the middle of its slot, moved by -15 to 15 pixels through
                // fixed arithmetic, so the crowd looks uneven yet comes out the same on every run.
                // The second row shifts by 0.3 of a slot to fill gaps. Its first figure lands at
                // 51.2 - 4 + 30.72, about 78.
                const float x = spacing * (i + 0.5f) + float((i * 37 + row * 11) % 31 - 15) + (row % 2) * spacing * 0.3f;
                paintFigure(canvas, x, feet + float((i * 13) % 9), height * (0.9f + 0.03f * float(i % 5)),
                            Color{shade, shade * 0.9f, shade * 0.85f});
            }
        }
    });
}

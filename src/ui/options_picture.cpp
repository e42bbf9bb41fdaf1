/*
 * Runs the options picture: it turns keys and clicks into changed PlayerOptions and draws the rows
 * with their values. A click is only stored until handle runs, which applies the keys first and
 * the click last; both end in step, the one place that alters a value. Drawing and hit testing
 * share rowArea and arrowArea, so what the player sees is what a click meets. The options belong
 * to the caller; the object itself keeps just the chosen row and the waiting click.
 */
#include "ui/options_picture.h"

#include "language/language.h"
#include "platform/frame_input.h"
#include "platform/keys.h"
#include "ui/palette.h"

#include <GL/glew.h>
#include <guichan/color.hpp>
#include <guichan/graphics.hpp>
#include <guichan/image.hpp>
#include <guichan/imagefont.hpp>

#include <algorithm>
#include <vector>

namespace {

using palette::grey;
using palette::white;
const gcn::Color accent(140, 215, 255, 255);
const gcn::Color chosenFill(60, 90, 150, 120);
const gcn::Color volumeOn = accent;
const gcn::Color volumeOff(140, 215, 255, 90);

// The left and top positions here count from the picture's own corner; Left and Top are added
// where they are used.
constexpr int FirstRowTop = 78;  // below the picture's heading
constexpr int RowHeight = 40;
constexpr int RowInset = 20;
constexpr int ArrowSize = 24;
constexpr int LessArrowLeft = 236;
constexpr int MoreArrowLeft = 412;
constexpr int ValueLeft = LessArrowLeft + ArrowSize + 10;
// The room between the two arrows with 10 spare on either side: 270 to 402, so 132 wide.
constexpr int ValueWidth = MoreArrowLeft - 10 - ValueLeft;
constexpr int CellWidth = 6, CellGap = 2;  // a volume's steps as a row of cells

// Indexed by row number, so the order must follow enum Row. The words are looked up when drawn,
// which lets a change of language show in the next drawing.
const char* const rowCaptions[OptionsPicture::RowCount] = {N_("Musik"), N_("Effekte"), N_("Lebensbalken"),
                                                           N_("Spielgeschwindigkeit"), N_("Sprache")};

// Every language is named in its own words, so a player who cannot read the current one finds theirs.
std::string languageName(const std::string& code)
{
    if (code == "de") return "Deutsch";
    if (code == "en") return "English";
    return code;
}

// The native language comes first and is skipped in the offered list, so it appears once, and
// index 0 exists even when nothing else is offered.
std::vector<std::string> languages()
{
    std::vector<std::string> codes{language::native};
    for (const std::string& code : language::offeredLanguages())
        if (code != language::native) codes.push_back(code);
    return codes;
}

// One step of a value between first and last: stopped at the ends, or started over past them.
int stepped(int value, int direction, int first, int last, bool wrap)
{
    // With a range of 0 to 10, stepping up from 10 stays at 10, or gives 0 when wrap is set.
    const int next = value + direction;
    if (next < first) return wrap ? last : first;
    if (next > last) return wrap ? first : last;
    return next;
}

// A small filled triangle centred at (x, y), its tip to the left (direction -1) or the right (+1).
// The game's font has no arrows.
void drawArrow(gcn::Graphics& g, int x, int y, int direction)
{
    constexpr int Half = 6;
    for (int i = 0; i <= Half; ++i) {
        // The tip is the single point at i = 0, three columns from x towards the direction; each
        // further column steps back by one and grows by one at both ends, up to i = 6.
        const int column = x - direction * (i - Half / 2);
        g.drawLine(column, y - i, column, y + i);
    }
}

}  // namespace

void OptionsPicture::open()
{
    chosen = Music;
    // Drops a click still waiting from an earlier showing, which would otherwise act on the first
    // handle.
    pendingClick.reset();
}

bool OptionsPicture::step(Row row, int direction, bool wrap, PlayerOptions& options)
{
    // The copy is compared as a whole at the end, so a step that is held at an end, such as music
    // at 10 stepped up, reports no change.
    const PlayerOptions before = options;
    switch (row) {
    case Music: options.musicStep = stepped(options.musicStep, direction, 0, PlayerOptions::VolumeSteps, wrap); break;
    case Effects: options.effectsStep = stepped(options.effectsStep, direction, 0, PlayerOptions::VolumeSteps, wrap); break;
    // A switch has two values, so direction and wrap make no difference here.
    case HealthBars: options.healthBars = !options.healthBars; break;
    case Speed: options.gameSpeed = stepped(options.gameSpeed, direction, 1, PlayerOptions::MaxGameSpeed, wrap); break;
    case Language: {
        const std::vector<std::string> codes = languages();
        const auto at = std::find(codes.begin(), codes.end(), options.language);
        // A language code that is not in the list counts as the native one, and the step starts
        // from there.
        const int index = at == codes.end() ? 0 : static_cast<int>(at - codes.begin());
        // Two languages flip like a switch; more would stop at the list's ends as Left and Right do.
        options.language = codes[static_cast<std::size_t>(stepped(index, direction, 0, static_cast<int>(codes.size()) - 1,
                                                                  wrap || codes.size() == 2))];
        break;
    }
    // Listed only to complete the enum; it is a count, not a row.
    case RowCount: break;
    }
    return !(options == before);
}

bool OptionsPicture::handle(const FrameInput& input, PlayerOptions& options)
{
    bool changed = false;
    // The row moves before any value does, so Down and Right in the same frame step the newly
    // chosen row. Moving stops at the first and last row.
    if (input.pressed(key::Up)) chosen = static_cast<Row>(stepped(chosen, -1, 0, RowCount - 1, false));
    if (input.pressed(key::Down)) chosen = static_cast<Row>(stepped(chosen, 1, 0, RowCount - 1, false));
    // The |= evaluates its right side even when changed is already true; a short-circuiting ||
    // would skip later steps.
    if (input.pressed(key::Left)) changed |= step(chosen, -1, false, options);
    if (input.pressed(key::Right)) changed |= step(chosen, 1, false, options);
    if (input.pressed(key::Enter)) changed |= step(chosen, 1, true, options);
    if (pendingClick) changed |= act(*pendingClick, options);
    // Cleared whether or not it hit a row, so one click acts once.
    pendingClick.reset();
    return changed;
}

bool OptionsPicture::act(Point at, PlayerOptions& options)
{
    for (int r = 0; r < RowCount; ++r) {
        const Row row = static_cast<Row>(r);
        // Rows do not overlap, so the first one hit settles the click. A point in the gap between
        // two rows chooses nothing and leaves the current row as it was.
        if (!rowArea(row).isPointInRect(at.x, at.y)) continue;
        chosen = row;
        for (int direction : {-1, 1})
            if (arrowArea(row, direction).isPointInRect(at.x, at.y)) return step(row, direction, false, options);
        // Inside the row but beside its arrows: the choice moved, yet no value changed.
        return false;
    }
    return false;
}

gcn::Rectangle OptionsPicture::rowArea(Row row)
{
    // Row 0 starts at y = 224 + 78 = 302 and is 34 high; the next starts at 342, which leaves a
    // gap of 6.
    return {Left + RowInset, Top + FirstRowTop + RowHeight * row, Width - 2 * RowInset, RowHeight - 6};
}

gcn::Rectangle OptionsPicture::arrowArea(Row row, int direction)
{
    const gcn::Rectangle r = rowArea(row);
    // Centred in the row's height: (34 - 24) / 2 puts the arrow 5 below the row's top.
    return {Left + (direction < 0 ? LessArrowLeft : MoreArrowLeft), r.y + (r.height - ArrowSize) / 2, ArrowSize, ArrowSize};
}

std::string OptionsPicture::valueText(Row row, const PlayerOptions& options)
{
    // Multiplies before the integer division: step 7 of 10 gives 70, whereas 7 / 10 first would
    // give 0.
    const auto percent = [](int step) { return std::to_string(step * 100 / PlayerOptions::VolumeSteps) + " %"; };
    switch (row) {
    case Music: return options.musicStep == 0 ? language::translated("aus") : percent(options.musicStep);
    case Effects: return options.effectsStep == 0 ? language::translated("aus") : percent(options.effectsStep);
    case HealthBars: return language::translated(options.healthBars ? N_("ein") : N_("aus"));
    case Speed: return std::to_string(options.gameSpeed) + "x";
    case Language: return languageName(options.language);
    case RowCount: break;
    }
    return "";
}

void OptionsPicture::draw(gcn::Graphics& g, const gcn::ImageFont& font, const gcn::Image* frame, const PlayerOptions& options) const
{
    g.setColor(white);
    if (frame) g.drawImage(frame, Left, Top);
    // With texturing left on, the plain fills and lines below would take their colour from the
    // bound texture.
    glDisable(GL_TEXTURE_2D);
    // Guichan's setFont takes a pointer to a non-const font, hence the cast.
    g.setFont(const_cast<gcn::ImageFont*>(&font));
    // Text is placed by its top edge, so lifting it by half the font's height, rounded up, centres
    // it on the row's middle.
    const int textLift = (font.getHeight() + 1) / 2;
    for (int r = 0; r < RowCount; ++r) {
        const Row row = static_cast<Row>(r);
        const gcn::Rectangle area = rowArea(row);
        const int middle = area.y + area.height / 2;
        // The chosen row is framed as well as lit, and marked at its left.
        if (row == chosen) {
            g.setColor(chosenFill);
            g.fillRectangle(area);
            g.setColor(accent);
            g.drawRectangle(area);
            drawArrow(g, area.x + 9, middle, 1);
        }
        g.setColor(row == chosen ? white : grey);
        g.drawText(language::translated(rowCaptions[r]), area.x + 20, middle - textLift);
        for (int direction : {-1, 1}) {
            const gcn::Rectangle arrow = arrowArea(row, direction);
            g.setColor(accent);
            g.drawRectangle(arrow);
            drawArrow(g, arrow.x + arrow.width / 2, middle, direction);
        }
        const std::string value = valueText(row, options);
        // Centres the value between the arrows; the volume rows replace this position below.
        int valueLeft = Left + ValueLeft + (ValueWidth - font.getWidth(value)) / 2;
        if (row == Music || row == Effects) {
            // The volume's steps as cells, the ones it reaches filled, the others an outline; its
            // share in words beside them.
            const int reached = row == Music ? options.musicStep : options.effectsStep;
            const int cellsLeft = Left + ValueLeft;
            for (int i = 0; i < PlayerOptions::VolumeSteps; ++i) {
                const gcn::Rectangle cell(cellsLeft + i * (CellWidth + CellGap), middle - 7, CellWidth, 14);
                g.setColor(i < reached ? volumeOn : volumeOff);
                if (i < reached)
                    g.fillRectangle(cell);
                else
                    g.drawRectangle(cell);
            }
            // Ten cells of 6 with gaps of 2 take 80, and 6 more separate them from the text: 356
            // from the picture's left, with 46 left before the space beside the right arrow.
            valueLeft = cellsLeft + PlayerOptions::VolumeSteps * (CellWidth + CellGap) + 6;
        }
        g.setColor(white);
        g.drawText(value, valueLeft, middle - textLift);
    }
    const std::string keys = language::translated("Pfeile: waehlen und aendern   Enter: weiter   O: zurueck");
    g.setColor(grey);
    g.drawText(keys, Left + (Width - font.getWidth(keys)) / 2, Top + Height - 34);
    // Leaves the graphics object on white rather than the grey of the key line, for whatever is
    // drawn next with it.
    g.setColor(white);
}

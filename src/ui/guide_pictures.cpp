/*
 * Lays out and paints the first-day hints and the alien cards over the play. The free functions
 * work out rectangles from constants, text sizes and the build window's current place, and the
 * drawing methods paint into those same rectangles, so a box and its contents move together. A
 * hint is flat and goes into the drawing pass its caller has open. drawCards opens and closes a
 * pass of its own: box and text first, then the end of the pass, then the 3D portraits on top.
 */
#include "ui/guide_pictures.h"

#include "language/language.h"
#include "math/screen.h"
#include "render/world_projection.h"
#include "ui/alien_cards.h"
#include "ui/alien_encounters.h"
#include "ui/gui_state.h"
#include "ui/palette.h"

#include <GL/glew.h>
#include <guichan/font.hpp>
#include <guichan/graphics.hpp>

#include <algorithm>

namespace {

const gcn::Color hintBackground(10, 10, 30, 230);  // a hint lets the play show through a little
const gcn::Color cardBackground(12, 12, 32, 255);
const gcn::Color boxFrame(255, 210, 80, 255);
using palette::white;
const gcn::Color nameColour(255, 220, 90, 255);
const gcn::Color figuresColour(150, 200, 255, 255);
const gcn::Color footColour(170, 170, 190, 255);

constexpr int Pad = 10;              // between a box's frame and its text
constexpr int ArrowGap = 24;         // between a hint box and what it points at
constexpr int LineGap = 6;           // between lines of text
// The tower pictures' click areas in the side panel, and the build window as it opens.
const gcn::Rectangle towerPictures(840, 110, 170, 345);
// Stands in while there are no widgets to ask; after that the window's own dimension counts.
const gcn::Rectangle buildWindowAtStart(10, 10, 340, 180);
constexpr int MessageAreaBottom = 540;  // a hint in the message area stands above the message line
// The card in the middle of the view, and the list's rows down it.
constexpr int CardWidth = 600, CardHeight = 384;
constexpr int PortraitWidth = 220, PortraitHeight = 200;
// Ten kinds need 44 + 10 * 70 + 10 = 754 pixels, which from a top of 12 end at 766; an eleventh
// row would leave the 768 pixel high layout.
constexpr int ListLeft = 12, ListTop = 12, ListWidth = 800, ListHeading = 44, ListRowHeight = 70, ListPortrait = 64;

void drawBox(gcn::Graphics& g, const gcn::Rectangle& box, const gcn::Color& background)
{
    g.setColor(background);
    g.fillRectangle(box);
    g.setColor(boxFrame);
    g.drawRectangle(box);
}

// A text 200 pixels wide in the 600 pixel card starts 200 pixels in. One wider than `across` gets
// a negative offset and sticks out on both sides, for nothing is wrapped here.
void drawCentred(gcn::Graphics& g, gcn::Font& font, const std::string& text, const gcn::Rectangle& across, int y)
{
    g.drawText(text, across.x + (across.width - font.getWidth(text)) / 2, y);
}

// A thick arrow from `from` to `to`, horizontal or vertical.
void drawArrow(gcn::Graphics& g, int fromX, int fromY, int toX, int toY)
{
    g.setColor(boxFrame);
    // Callers pass ends that share one coordinate; equal heights mean a horizontal arrow, anything
    // else is treated as vertical.
    const bool across = fromY == toY;
    for (int d = -1; d <= 1; ++d) {
        if (across)
            g.drawLine(fromX, fromY + d, toX, toY + d);
        else
            g.drawLine(fromX + d, fromY, toX + d, toY);
    }
    // The head's base lies 8 pixels behind the tip, on the side the shaft comes from: an arrow
    // from x 816 to 836 has its base at 828. Thirteen lines from that base meet in the tip and
    // fill the head.
    const int back = (across ? (toX > fromX) : (toY > fromY)) ? -8 : 8;
    for (int s = -6; s <= 6; ++s) {
        if (across)
            g.drawLine(toX + back, toY + s, toX, toY);
        else
            g.drawLine(toX + s, toY + back, toX, toY);
    }
}

}  // namespace

gcn::Rectangle hintTargetArea(HintTarget target)
{
    switch (target) {
    case HintTarget::TowerPictures: return towerPictures;
    case HintTarget::BuildWindow:
        // Asked anew on each call, because Mygui::setPlanets gives the window its size again for
        // every level.
        return guiState.widgets && guiState.widgets->buildWindow ? guiState.widgets->buildWindow->getDimension()
                                                                 : buildWindowAtStart;
    case HintTarget::MessageArea: break;
    }
    return {};
}

gcn::Rectangle hintBox(HintTarget target, int textWidth, int textHeight)
{
    const int width = textWidth + 2 * Pad, height = textHeight + 2 * Pad;
    const gcn::Rectangle area = hintTargetArea(target);
    switch (target) {
    // The right edge stays at 840 - 24 = 816, so longer text widens the box to the left and the
    // arrow keeps its length.
    case HintTarget::TowerPictures: return {area.x - ArrowGap - width, area.y + 20, width, height};
    case HintTarget::BuildWindow: return {area.x + Pad, area.y + area.height + ArrowGap, width, height};
    case HintTarget::MessageArea: break;
    }
    // The bottom edge is fixed, so taller text grows upwards and never reaches the message line.
    return {(worldViewWidth - width) / 2, MessageAreaBottom - height, width, height};
}

CardLayout cardLayout()
{
    // In a layout 768 high the card's top is at 192 and the portrait spans 232 to 432. The text
    // width of 560 leaves 20 pixels free on either side.
    const gcn::Rectangle card((worldViewWidth - CardWidth) / 2, (screenHeight - CardHeight) / 2, CardWidth, CardHeight);
    const gcn::Rectangle portrait(card.x + (CardWidth - PortraitWidth) / 2, card.y + 40, PortraitWidth, PortraitHeight);
    return {card, portrait, card.y + 14, CardWidth - 4 * Pad};
}

gcn::Rectangle listFrame(int kinds)
{
    // An empty list still gets one row, 44 + 70 + 10 = 124 pixels in all, to hold the line
    // drawList writes when no kind has been met.
    return {ListLeft, ListTop, ListWidth, ListHeading + std::max(kinds, 1) * ListRowHeight + Pad};
}

gcn::Rectangle listRow(int index)
{
    // The row is 4 pixels shorter than the step to the next one, which leaves a gap, yet its 66
    // pixels still hold the 64 pixel portrait. Row 2 starts at 12 + 44 + 140 = 196.
    return {ListLeft + Pad, ListTop + ListHeading + index * ListRowHeight, ListWidth - 2 * Pad, ListRowHeight - 4};
}

// Has to agree with textLeft in drawList: text starting at 106 with 696 pixels of room ends at
// 802, Pad short of the frame's right edge at 812.
int listTextWidth() { return ListWidth - 2 * Pad - ListPortrait - 2 * Pad; }

void GuidePictures::drawHint(gcn::Graphics& g, gcn::Font& font, const HintRow& hint) const
{
    const std::string lines[2] = {language::translated(hint.lines[0]), language::translated(hint.lines[1])};
    const int lineHeight = font.getHeight() + LineGap;
    const int textWidth = std::max(font.getWidth(lines[0]), font.getWidth(lines[1]));
    // The last line needs no gap below it, so one LineGap is taken off.
    const gcn::Rectangle box = hintBox(hint.target, textWidth, 2 * lineHeight - LineGap);
    const gcn::Rectangle target = hintTargetArea(hint.target);
    // The build window's planet icons leave texturing on; the box's fill must not be textured.
    glDisable(GL_TEXTURE_2D);
    drawBox(g, box, hintBackground);
    if (hint.target == HintTarget::TowerPictures)
        drawArrow(g, box.x + box.width, box.y + box.height / 2, target.x - 4, box.y + box.height / 2);
    else if (hint.target == HintTarget::BuildWindow)
        drawArrow(g, box.x + 40, box.y, box.x + 40, target.y + target.height + 4);
    g.setFont(&font);
    g.setColor(white);
    for (int i = 0; i < 2; ++i) g.drawText(lines[i], box.x + Pad, box.y + Pad + i * lineHeight);
}

void GuidePictures::drawCards(gcn::Graphics& g, gcn::Font& font, const AlienEncounters& encounters, float seconds)
{
    // A card goes before the list; with neither on show no pass is opened and nothing is drawn.
    if (const std::string* kind = encounters.cardShown())
        drawCard(g, font, *kind, seconds);
    else if (encounters.listShown())
        drawList(g, font, encounters.met(), seconds);
}

void GuidePictures::drawCard(gcn::Graphics& g, gcn::Font& font, const std::string& kind, float seconds)
{
    const AlienCardText text = alienCardText(kind);
    const CardLayout layout = cardLayout();
    const int lineHeight = font.getHeight() + LineGap;
    g._beginDraw();
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);  // the letters take the colour set
    glDisable(GL_TEXTURE_2D);
    drawBox(g, layout.card, cardBackground);
    g.setFont(&font);
    g.setColor(nameColour);
    drawCentred(g, font, text.name, layout.card, layout.textTop);
    // Lines, then figures, flow down from the portrait, while the closing line is measured from
    // the card's bottom edge and stays put however many lines there are.
    int y = layout.portrait.y + layout.portrait.height + 12;
    g.setColor(white);
    for (const std::string& line : text.lines) {
        drawCentred(g, font, line, layout.card, y);
        y += lineHeight;
    }
    g.setColor(figuresColour);
    drawCentred(g, font, text.figures, layout.card, y + 4);
    g.setColor(footColour);
    drawCentred(g, font, language::translated("Eine Taste oder ein Klick: weiter"), layout.card,
                layout.card.y + layout.card.height - lineHeight - 4);
    g._endDraw();
    // Comes after the opaque box, which would otherwise cover the portrait.
    portraits.draw(kind, layout.portrait.x, layout.portrait.y, layout.portrait.width, layout.portrait.height, seconds);
}

void GuidePictures::drawList(gcn::Graphics& g, gcn::Font& font, const std::vector<std::string>& kinds, float seconds)
{
    const int count = static_cast<int>(kinds.size());
    const gcn::Rectangle frame = listFrame(count);
    const int lineHeight = font.getHeight() + 3;
    const int textLeft = ListLeft + 2 * Pad + ListPortrait + Pad;
    g._beginDraw();
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);  // the letters take the colour set
    glDisable(GL_TEXTURE_2D);
    drawBox(g, frame, cardBackground);
    g.setFont(&font);
    g.setColor(nameColour);
    g.drawText(language::translated("Aliens, die du getroffen hast"), frame.x + Pad, frame.y + 14);
    g.setColor(footColour);
    const std::string close = language::translated("K: schliessen");
    g.drawText(close, frame.x + frame.width - Pad - font.getWidth(close), frame.y + 14);
    if (kinds.empty()) {
        g.setColor(white);
        g.drawText(language::translated("Noch keines: jede neue Art zeigt sich hier."), textLeft, listRow(0).y + 10);
    }
    for (int i = 0; i < count; ++i) {
        const AlienCardText text = alienCardText(kinds[i]);
        const gcn::Rectangle row = listRow(i);
        g.setColor(nameColour);
        g.drawText(text.name, textLeft, row.y + 2);
        g.setColor(figuresColour);
        // The figures share the name's line, starting 30 pixels after its end, so a long name
        // leaves them less room.
        g.drawText(text.figures, textLeft + font.getWidth(text.name) + 3 * Pad, row.y + 2);
        g.setColor(white);
        // Two lines are read for each kind. With a 16 pixel font lineHeight is 19, and the name
        // and these lines stand 2, 21 and 40 pixels down the row.
        for (int l = 0; l < 2; ++l) g.drawText(text.lines[l], textLeft, row.y + 2 + (l + 1) * lineHeight);
    }
    g._endDraw();
    // A second loop, because the pass has to end before the first portrait; listRow gives the same
    // places again, so each portrait lands beside its text.
    for (int i = 0; i < count; ++i) {
        const gcn::Rectangle row = listRow(i);
        portraits.draw(kinds[i], row.x, row.y, ListPortrait, ListPortrait, seconds);
    }
}

// The hints and the alien cards in both languages: every text has its glyphs and fits its place,
// and a hint stands beside what it points at.
#include "support/speaking.h"
#include "ui/alien_cards.h"
#include "ui/guide_pictures.h"
#include "ui/gui_fixture.h"
#include "world/enemy.h"

#include <guichan/imagefont.hpp>

namespace {

// The side panel begins at this x, so a box inside the view never covers it.
constexpr int ViewWidth = 824;

// The comparisons are strict, so boxes that merely share an edge do not overlap: one ending at x =
// 10 and one starting there are apart. A hint may therefore touch what it points at.
bool overlaps(const gcn::Rectangle& a, const gcn::Rectangle& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Edges may coincide: a box whose right side is exactly 824 is still inside the view.
bool inside(const gcn::Rectangle& inner, const gcn::Rectangle& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// The characters of a text the font has no glyph for.
std::string missingGlyphs(const gcn::Font& font, const std::string& text)
{
    // A character that measures 0 wide on its own counts as missing; a blank draws nothing and is
    // passed over. The text is taken byte by byte, so a character of several bytes would be judged
    // as separate ones.
    std::string missing;
    for (char c : text)
        if (c != ' ' && font.getWidth(std::string(1, c)) == 0) missing += c;
    return missing;
}

}  // namespace

TEST_F(GuiTest, HintsAndCardsFitTheirPlacesInBothLanguages)
{
    ASSERT_NE(guiState.pictures->font, nullptr);
    const gcn::ImageFont& font = *guiState.pictures->font;
    const gcn::Rectangle view(0, 0, ViewWidth, 768);
    for (const char* lang : {"de_DE.UTF-8", "en_GB.UTF-8"}) {
        SCOPED_TRACE(lang);
        // Set up anew for each pass and before any text is fetched, since the translated texts and
        // their widths depend on it.
        Speaking speaking(lang);
        for (const HintRow& hint : firstDayHintTable()) {
            int width = 0;
            for (const char* line : hint.lines) {
                const std::string text = language::translated(line);
                EXPECT_EQ(missingGlyphs(font, text), "") << text;
                // The box is as wide as the wider of the translated lines, so each language gets
                // its own box.
                width = std::max(width, font.getWidth(text));
            }
            // Two lines of text high with 6 pixels to spare.
            const gcn::Rectangle box = hintBox(hint.target, width, 2 * font.getHeight() + 6);
            EXPECT_TRUE(inside(box, view)) << hint.lines[0];
            EXPECT_FALSE(overlaps(box, hintTargetArea(hint.target))) << hint.lines[0];
            EXPECT_LE(box.width, 480) << "a short hint: " << hint.lines[0];
        }

        const CardLayout card = cardLayout();
        EXPECT_TRUE(inside(card.card, view));
        // The frame is sized by the number of kinds, so a new kind of alien can push the list out
        // of the view and fail here.
        EXPECT_TRUE(inside(listFrame(static_cast<int>(enemyKinds().size())), view));
        for (const std::string& kind : enemyKinds()) {
            SCOPED_TRACE(kind);
            const AlienCardText text = alienCardText(kind);
            // An unknown kind ends the test at once, as the measurements below would say nothing
            // about an empty card.
            ASSERT_FALSE(text.name.empty()) << "every kind of alien has its card";
            for (const std::string& line : {text.name, text.lines[0], text.lines[1], text.figures}) {
                EXPECT_FALSE(line.empty());
                EXPECT_EQ(missingGlyphs(font, line), "") << line;
                // The same line is shown on the card and in the list, so it has to fit the
                // narrower of the two.
                EXPECT_LE(font.getWidth(line), card.textWidth) << line;
                EXPECT_LE(font.getWidth(line), listTextWidth()) << line;
            }
            // The list writes the figures beside the name.
            EXPECT_LE(font.getWidth(text.name) + 30 + font.getWidth(text.figures), listTextWidth());
        }
    }
    // Each kind has been found above, so equal counts leave no place for a spare row.
    EXPECT_EQ(alienCardTable().size(), enemyKinds().size()) << "one row per kind, none for a kind that is not";
}

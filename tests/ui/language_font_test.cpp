// Every text of both languages drawn with the font that shows it: the panel's for captions and
// messages, the intro's for the story.
#include "combat/aim_mode.h"
#include "intro/story.h"
#include "language/catalogue.h"
#include "support/paths.h"
#include "support/speaking.h"
#include "ui/alien_cards.h"
#include "ui/first_day_hints.h"
#include "ui/gui_fixture.h"

#include <guichan/imagefont.hpp>

#include <set>

namespace {

// The characters of a text the font has no glyph for.
std::string missingGlyphs(const gcn::Font& font, const std::string& text)
{
    std::string missing;
    for (char c : text)
        if (c != ' ' && font.getWidth(std::string(1, c)) == 0) missing += c;
    return missing;
}

TEST_F(GuiTest, EveryTextOfBothLanguagesHasItsGlyphsAndFitsItsPlace)
{
    Catalogue english;
    std::string error;
    ASSERT_TRUE(english.readFile(buildPath("data/locale/en/LC_MESSAGES/corvantis.mo"), error)) << error;
    ASSERT_NE(guiState.pictures->font, nullptr);
    const gcn::ImageFont& panelFont = *guiState.pictures->font;
    const gcn::ImageFont storyFont("data/intro/messagefont.tga", messageFontGlyphs);

    const std::set<std::string> story(std::begin(storyLines), std::end(storyLines));
    // The hints and the alien cards have places of their own, wider than the message line
    // (guide_texts_test measures them there).
    std::set<std::string> guides;
    for (const HintRow& hint : firstDayHintTable()) guides.insert(std::begin(hint.lines), std::end(hint.lines));
    for (const AlienCardRow& card : alienCardTable()) guides.insert(std::begin(card.lines), std::end(card.lines));
    int storyTexts = 0, panelTexts = 0;
    for (const auto& [german, translation] : english.all()) {
        for (std::string text : {german, translation}) {
            // The one text with a blank to fill takes a level file's name.
            if (const auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, "lvl12.lvl");
            if (story.count(german)) {
                ++storyTexts;
                EXPECT_EQ(missingGlyphs(storyFont, text), "") << text;
                // The lines start 200 pixels in from the left edge of the 1024-pixel bar.
                EXPECT_LE(storyFont.getWidth(text), 1024 - 200 - 20) << text;
            } else {
                ++panelTexts;
                EXPECT_EQ(missingGlyphs(panelFont, text), "") << text;
                if (!guides.count(german)) {
                    EXPECT_LE(panelFont.getWidth(text), guiState.widgets->messageLabel->getWidth()) << text;
                }
            }
        }
    }
    EXPECT_EQ(storyTexts, 2 * (storyLineCount - 2)) << "every line but the two empty pages";
    EXPECT_GT(panelTexts, 0);
    EXPECT_LE(panelFont.getWidth(english.find("Freie Slots:")), guiState.widgets->freeSlotsCaption->getWidth());
    // The build window's aim button names every mode, and its refund label the dearest tower's
    // price with two-digit seconds, in both languages.
    const auto filled = [](std::string text, const std::string& argument) {
        return text.replace(text.find("%s"), 2, argument);
    };
    for (const AimModeRow& mode : aimModeTable()) {
        for (const std::string& line : {filled("Ziel: %s", mode.word), filled(english.find("Ziel: %s"), english.find(mode.word))})
            EXPECT_LE(panelFont.getWidth(line) + 8, guiState.widgets->aimButton->getWidth()) << line;
    }
    for (const std::string& refund : {filled("Zurueck: %s", "180") + " (5 s)", filled(english.find("Zurueck: %s"), "180") + " (5 s)"})
        EXPECT_LE(panelFont.getWidth(refund), guiState.widgets->refundLabel->getWidth()) << refund;
}

TEST(GuiLanguage, AnEnglishDesktopGetsTheEnglishCaptionAndPictures)
{
    const Speaking english("en_US.UTF-8");
    GlWindow window(1024, 768, false);
    ASSERT_TRUE(window.isOpen());
    Mygui gui;
    EXPECT_EQ(guiState.widgets->freeSlotsCaption->getCaption(), "Free slots:");
    EXPECT_EQ(guiState.widgets->buildWindow->getCaption(), "Building");
    for (const char* picture : {"data/textures/other/help.tga", "data/textures/other/gui.tga", "data/levels/day1.tga",
                                "data/textures/other/cutscenes/victory.tga"}) {
        EXPECT_EQ(language::picturePath(picture), std::string("data/locale/en/") + (picture + 5));
    }
    ASSERT_NE(guiState.pictures->helpPicture, nullptr);
    ASSERT_NE(guiState.pictures->dayPictures[3], nullptr);
}

}  // namespace

// The intro on an English desktop, from the real data tree: the story and its pictures in English.
#include "intro/intro.h"
#include "intro/intro_timeline.h"
#include "intro/story.h"
#include "support/gl_window.h"
#include "support/pixels.h"
#include "support/speaking.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct StoryMoment {
    std::vector<std::string> lines;
    std::vector<unsigned char> heading;  // the top of the screen, where the tower drawing has its title
};

// Plays the intro to the moment the given line has been typed for a while, in LANG's language.
StoryMoment storyAt(const std::string& lang, int line)
{
    const Speaking speaking(lang);
    GlWindow window(1024, 768, false);
    EXPECT_TRUE(window.isOpen());
    Intro intro;
    intro.load();
    const std::vector<std::string> story = playerStory();
    int tick = 0;
    while (layOutStory(tick, story).typingLine != line) ++tick;
    // The picture comes up with the line's first letter, behind a white flash that fades in a second.
    for (const int at : {tick, tick + 25}) {
        intro.update(introStoryStart() + (at + 0.5f) * storyTickSeconds - intro.time());
        intro.draw();
    }
    StoryMoment moment{intro.shownLines(), readPixels(400, 40, GL_RGB, 30, 768 - 70)};
    intro.release();
    return moment;
}

TEST(IntroLanguage, AnEnglishDesktopReadsTheStoryAndItsPicturesInEnglish)
{
    const StoryMoment english = storyAt("en_US.UTF-8", 10);
    const StoryMoment german = storyAt("", 10);
    ASSERT_EQ(english.lines.size(), 1u);
    EXPECT_EQ(english.lines[0].substr(0, 25), "Surely you can make somet");
    ASSERT_EQ(german.lines.size(), 1u);
    EXPECT_EQ(german.lines[0].substr(0, 25), "Damit m\xfcsste sich doch et");
    // Line 10 brings up the tower drawing, whose title is in the player's language.
    EXPECT_NE(english.heading, german.heading);
}

TEST(IntroLanguage, EveryLanguageTellsTheStoryOnTheSameLinesAndPages)
{
    const std::vector<std::string> german = playerStory();
    const Speaking english("en_US.UTF-8");
    const std::vector<std::string> story = playerStory();
    ASSERT_EQ(story.size(), german.size());
    for (std::size_t i = 0; i < story.size(); ++i) {
        ASSERT_FALSE(story[i].empty()) << i;
        EXPECT_EQ(story[i].back() == '*', german[i].back() == '*') << "line " << i << ": " << story[i];
        if (german[i] != "*") {
            EXPECT_NE(story[i], german[i]) << "line " << i << " is untranslated";
        }
    }
}

}  // namespace

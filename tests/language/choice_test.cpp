// Which language an environment gets.
#include "language/language.h"
#include "support/speaking.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

struct Case {
    std::map<std::string, std::string> environment;
    const char* language;
};

TEST(LanguageChoice, FollowsTheEnvironmentTheWayGettextReadsIt)
{
    const Case cases[] = {
        // Nothing set, the C locale and German: the game's own German.
        {{}, "de"},
        {{{"LANG", ""}}, "de"},
        {{{"LANG", "C"}}, "de"},
        {{{"LANG", "POSIX"}}, "de"},
        {{{"LANG", "C.UTF-8"}}, "de"},
        {{{"LANG", "de_DE.UTF-8"}}, "de"},
        {{{"LANG", "de_AT@euro"}}, "de"},
        {{{"LANG", "de"}}, "de"},
        // English, and English for every language the game does not speak.
        {{{"LANG", "en_US.UTF-8"}}, "en"},
        {{{"LANG", "en_GB"}}, "en"},
        {{{"LANG", "fr_FR.UTF-8"}}, "en"},
        {{{"LANG", "ja_JP.eucJP"}}, "en"},
        // LC_ALL before LC_MESSAGES before LANG; an empty one counts as unset.
        {{{"LC_ALL", "de_DE.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "de"},
        {{{"LC_MESSAGES", "en_US.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "en"},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", "de_CH.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "de"},
        {{{"LC_ALL", "C"}, {"LANG", "en_US.UTF-8"}}, "de"},
        // LANGUAGE comes first, also under the C locale, and its list is walked to the first
        // language the game speaks; a list of none of them gets English.
        {{{"LANGUAGE", "en"}, {"LANG", "C"}}, "en"},
        {{{"LANGUAGE", "en_GB:de"}}, "en"},
        {{{"LANGUAGE", "de:en"}, {"LANG", "en_US.UTF-8"}}, "de"},
        {{{"LANGUAGE", "fr:de"}, {"LANG", "en_US.UTF-8"}}, "de"},
        {{{"LANGUAGE", ":fr_FR::en_AU:"}, {"LANG", "de_DE.UTF-8"}}, "en"},
        {{{"LANGUAGE", "fr"}, {"LANG", "de_DE.UTF-8"}}, "en"},
        {{{"LANGUAGE", "C:en"}}, "de"},
        {{{"LANGUAGE", ""}, {"LANG", "en_US.UTF-8"}}, "en"},
    };
    for (const Case& c : cases) {
        std::string described;
        for (const auto& [name, value] : c.environment) described += name + "=" + value + " ";
        EXPECT_EQ(language::choose(environmentOf(c.environment), {"en"}), c.language) << described;
    }
}

TEST(LanguageChoice, AnEnglishDesktopGetsEnglishEvenWithoutItsCatalogue)
{
    EXPECT_EQ(language::choose(environmentOf({{"LANG", "en_US.UTF-8"}}), {}), "en");
    EXPECT_EQ(language::choose(environmentOf({{"LANGUAGE", "fr:de"}}), {}), "de");
    // A third language is one more catalogue in the data tree.
    EXPECT_EQ(language::choose(environmentOf({{"LANG", "fr_FR.UTF-8"}}), {"en", "fr"}), "fr");
    EXPECT_EQ(language::choose(environmentOf({{"LANGUAGE", "pt_BR:fr"}}), {"en", "fr", "pt_BR"}), "pt_BR");
}

TEST(LanguageChoice, TheDataTreeOffersEnglish)
{
    EXPECT_EQ(language::offeredLanguages(), std::vector<std::string>{"en"});
    EXPECT_TRUE(language::offeredLanguages("no/such/folder").empty());
}

TEST(LanguageChoice, SelectingEnglishTranslatesTextsAndPicturesAndGermanUndoesIt)
{
    EXPECT_EQ(language::current(), "de");
    EXPECT_STREQ(language::translated("Freie Slots:"), "Freie Slots:");
    EXPECT_EQ(language::picturePath("data/levels/day1.tga"), "data/levels/day1.tga");
    {
        const Speaking english("en_US.UTF-8");
        EXPECT_EQ(language::current(), "en");
        EXPECT_STREQ(language::translated("Freie Slots:"), "Free slots:");
        EXPECT_EQ(language::translated("Die Leveldatei %s ist beschaedigt.", "lvl2.lvl"), "The level file lvl2.lvl is damaged.");
        // A text the catalogue lacks stays as it is written.
        EXPECT_STREQ(language::translated("Congratulations - you finished the game!"), "Congratulations - you finished the game!");
        EXPECT_EQ(language::picturePath("data/levels/day1.tga"), "data/locale/en/levels/day1.tga");
        EXPECT_EQ(language::picturePath("data/textures/other/help.tga"), "data/locale/en/textures/other/help.tga");
        // Pictures without words have one version for every language.
        EXPECT_EQ(language::picturePath("data/intro/background.tga"), "data/intro/background.tga");
    }
    EXPECT_EQ(language::current(), "de");
    EXPECT_STREQ(language::translated("Freie Slots:"), "Freie Slots:");
}

}  // namespace

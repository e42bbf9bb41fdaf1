// What the GUI shows of an endless night: the clock, the panel's lines while it runs and only
// then, and the score under its lost picture.
#include "gui_fixture.h"

#include "ui/night_texts.h"

#include <guichan/widgets/label.hpp>

namespace {

TEST(NightTexts, TheClockShowsWholeMinutesAndSeconds)
{
    // Seconds are cut off, not rounded, so 59.99 is still 0:59, and a negative time shows as 0:00.
    // Minutes do not roll over into hours: 3725 s is 62 * 60 + 5, shown as 62:05.
    struct Case {
        float seconds;
        const char* shown;
    };
    for (const Case& c : {Case{0.0f, "0:00"}, Case{-3.0f, "0:00"}, Case{59.99f, "0:59"}, Case{60.0f, "1:00"},
                          Case{605.5f, "10:05"}, Case{3725.0f, "62:05"}}) {
        EXPECT_EQ(clockText(c.seconds), c.shown) << c.seconds;
    }
}

TEST(NightTexts, ScoreLinesNameTheNightAndTheBest)
{
    // 125 s is 2 * 60 + 5, and 700.2 s is 11 * 60 + 40 with the fraction dropped.
    EXPECT_EQ(nightPanelLines({125.0f, 412}), (std::vector<std::string>{"Nacht: 2:05", "Gestoppt: 412"}));
    EXPECT_EQ(nightOverLines({125.0f, 412}, {700.2f, 3001}),
              (std::vector<std::string>{"Diese Nacht: 2:05 ueberlebt, 412 Aliens gestoppt",
                                        "Beste Nacht des Spiels: 11:40 ueberlebt, 3001 Aliens gestoppt"}));
}

using NightPanel = GuiTest;

TEST_F(NightPanel, ThePanelShowsTheNightOnlyWhileItRuns)
{
    const auto& labels = guiState.widgets->nightLabels;
    // The readings start without a night score, and its presence alone decides whether the labels
    // show.
    GuiReadings readings;
    gui->update(0.02f, readings);
    // Neither label may be visible, while the check during the night demands both.
    EXPECT_FALSE(labels[0]->isVisible() || labels[1]->isVisible());

    readings.night = NightScore{61.0f, 7};
    gui->update(0.02f, readings);
    ASSERT_TRUE(labels[0]->isVisible() && labels[1]->isVisible());
    EXPECT_EQ(labels[0]->getCaption(), "Nacht: 1:01");
    EXPECT_EQ(labels[1]->getCaption(), "Gestoppt: 7");

    // Taking the score away must hide the labels at the next update; otherwise the old night's
    // figures would stay on the panel.
    readings.night.reset();
    gui->update(0.02f, readings);
    EXPECT_FALSE(labels[0]->isVisible() || labels[1]->isVisible());
}

}  // namespace

// The last day's result as drawn: the medals and the line over the picture after a day, and the
// report beside the planner's day from the table the build plays, in both languages.
#include "gui_fixture.h"

#include "support/pixels.h"
#include "support/speaking.h"
#include "ui/day_report.h"
#include "world/planner_table.h"

#include <GL/glew.h>

namespace {

class DayReportPictures : public GuiTest {
protected:
    // The planner's day 3, played worse: less sun, two armoured serpents through, fewer mage towers;
    // a group called early and a purchase undone.
    static DayRecord worseThan(const DayRecord& planned)
    {
        DayRecord day = planned;
        day.sunLeft = planned.sunLeft * 0.7f;
        day.kinds["armoured"].stopped = 0;
        day.kinds["armoured"].sunLost = planned.sunLeft * 0.3f;
        day.towers["MageTower"].built = 0;
        day.towers["MageTower"].damage = 0.0f;
        day.towers["BaseTower"].built += 3;
        day.bonus = 95;
        day.spent += 50;
        day.refunds = 50;
        for (std::size_t i = 0; i < day.sunCurve.size(); ++i)
            day.sunCurve[i] = planned.maxSun - planned.sunLeft * 0.3f * static_cast<float>(i) / static_cast<float>(day.sunCurve.size());
        return day;
    }

    ScreenFrame drawn(int fade, int cutScene, bool report)
    {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        gui->draw(fade, cutScene, false, report);
        return ScreenFrame();
    }

    static bool golden(const Rgb& c) { return c[0] > 200 && c[1] > 150 && c[2] < 140; }
};

TEST_F(DayReportPictures, MedalsAndTheDaysLineOverItsPictureTheReportBesideThePlanner)
{
    PlannerTable table;
    table.load();
    const DayRecord* planned = table.find(3, "normal");
    ASSERT_NE(planned, nullptr) << "the build plays the planner's table into data/autoplay";
    const DayRecord day = worseThan(*planned);
    ASSERT_EQ(medalsFor(day, planned), 2);

    for (const char* lang : {"de_DE.UTF-8", "en_GB.UTF-8"}) {
        SCOPED_TRACE(lang);
        const Speaking speaking(lang);
        testing::internal::CaptureStderr();
        gui.reset();  // one GUI at a time: they share the widget state
        gui = std::make_unique<Mygui>();
        testing::internal::GetCapturedStderr();
        gui->setGame(game.get());
        gui->showDifficulty(Difficulty::Veteran);
        gui->setDayResult(day, planned, 2, 11);
        const std::string suffix = std::string("-") + std::string(lang).substr(0, 2);

        // Two medals of three, centred at the top of the picture after the won day.
        const ScreenFrame won = drawn(1000, 1, false);
        won.save(("day-won" + suffix).c_str());
        const int left = (1024 - (3 * 36 + 2 * 8)) / 2;
        EXPECT_TRUE(golden(won.at(left + 18, 24 + 28)));
        EXPECT_TRUE(golden(won.at(left + 44 + 18, 24 + 28)));
        EXPECT_FALSE(golden(won.at(left + 88 + 18, 24 + 28)));
        // The day's line and the report key below the picture's own words.
        EXPECT_GT(won.meanBrightness(300, 690, 424, 40), 5.0);

        // A lost day's picture names the difficulty keys; no medals.
        const ScreenFrame lost = drawn(1000, 0, false);
        lost.save(("day-lost" + suffix).c_str());
        EXPECT_FALSE(golden(lost.at(left + 18, 24 + 28)));

        // The report over the paused game: the frame, both curves in their colours, and the line.
        const ScreenFrame report = drawn(0, 0, true);
        report.save(("day-report" + suffix).c_str());
        int playerPixels = 0, plannerPixels = 0;
        for (int y = 84 + 390; y < 84 + 390 + 140; ++y) {
            for (int x = 52 + 30; x < 52 + 430; ++x) {
                const Rgb c = report.at(x, y);
                if (c[0] > 200 && c[1] > 150 && c[2] < 100) ++playerPixels;
                if (c[0] < 160 && c[1] > 180 && c[2] > 220) ++plannerPixels;
            }
        }
        EXPECT_GT(playerPixels, 100);
        EXPECT_GT(plannerPixels, 100);
    }
}

TEST(DayReportLine, NamesTheTowersThePlannerBuiltMoreOfAndWhereTheSunWentElseSaysSo)
{
    DayRecord planned;
    planned.towers["MageTower"].built = 4;
    planned.towers["MageTower"].planets = {{"Kryos", 3}, {"Ares", 1}};
    planned.towers["BaseTower"].built = 6;
    DayRecord mine;
    mine.towers["BaseTower"].built = 9;
    mine.kinds["armoured"].sunLost = 400.0f;
    mine.kinds["caco"].sunLost = 50.0f;
    EXPECT_EQ(mostDifferentLine(mine, planned),
              "Der Planer baute 4 Magiertuerme, die meisten auf Kryos. Du verlorst die meiste Sonne an Panzerschlangen (400).");
    {
        const Speaking english("en_GB.UTF-8");
        EXPECT_EQ(mostDifferentLine(mine, planned),
                  "The planner built 4 mage towers, most on Kryos. You lost most sun to armoured serpents (400).");
    }
    // Alike in towers and without a loss of sun to speak of.
    EXPECT_EQ(mostDifferentLine(planned, planned), "Du hast gespielt wie der Planer.");
}

}  // namespace

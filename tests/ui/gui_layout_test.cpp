/*
 * Drives a built GUI and checks what reaches the widgets or the screen. Input goes in through the
 * gui object, as readings, messages, a level or planets. Results are read back from guiState,
 * which both sides share, or from pixels of the drawn frame. Time moves only by the seconds handed
 * to update, so expiry is tested without waiting. The pixel tests clear the screen to a known
 * colour before draw, because the GUI is laid over whatever is there already.
 */
#include "render/world_view.h"
#include "support/pixels.h"
#include "ui/gui_fixture.h"
#include "world/campaign.h"
#include "world/level.h"
#include "world/spawn_point.h"

#include <GL/glew.h>

#include <array>

namespace {

// An array compares element by element and prints its numbers on failure, so one EXPECT_EQ covers
// position and size together.
std::array<int, 4> dimension(const gcn::Widget& w)
{
    const gcn::Rectangle r = w.getDimension();
    return {r.x, r.y, r.width, r.height};
}

}  // namespace

TEST_F(GuiTest, WidgetsStandWhereThePanelPicturesExpectThem)
{
    const GuiState& s = guiState;
    struct Row {
        const gcn::Widget* widget;
        std::array<int, 4> expected;
        const char* name;
    };
    // Guichan gives a position relative to the widget's parent, so these are not all screen
    // coordinates. The tenth planet button starts at 8 + 85 * 9 = 773 and ends at 833, which only
    // fits once the build window has widened to 858.
    const Row rows[] = {
        {s.widgets->sidePanel.get(), {824, 0, 1024, 768}, "sidePanel"},
        {s.widgets->firstTowerButton.get(), {840, 110, 170, 170}, "firstTowerButton"},
        {s.widgets->secondTowerButton.get(), {840, 285, 170, 170}, "secondTowerButton"},
        {s.widgets->scrollUpButton.get(), {20, 90, 160, 20}, "scrollUpButton"},
        {s.widgets->scrollDownButton.get(), {20, 457, 160, 20}, "scrollDownButton"},
        {s.widgets->creditsLabel.get(), {100, 15, 100, 20}, "creditsLabel"},
        {s.widgets->healthLabel.get(), {100, 40, 100, 20}, "healthLabel"},
        {s.widgets->messageLabel.get(), {300, 550, 400, 15}, "messageLabel"},
        {s.widgets->frameRateLabel.get(), {10, 10, 150, 15}, "frameRateLabel"},
        {s.widgets->buildWindow.get(), {10, 10, 340, 215}, "buildWindow"},
        {s.widgets->slotButtons[0].get(), {20, 167, 30, 20}, "slotButtons[0]"},
        {s.widgets->slotButtons[5].get(), {190, 167, 30, 20}, "slotButtons[5]"},
        {s.widgets->upgradeButton.get(), {224, 167, 110, 20}, "upgradeButton"},
        {s.widgets->planetButtons[9].get(), {8 + 85 * 9, 4, 60, 60}, "planetButtons[9]"},
        {s.widgets->buildButton.get(), {20, 115, 80, 20}, "buildButton"},
        {s.widgets->demolishButton.get(), {120, 115, 80, 20}, "demolishButton"},
        {s.widgets->hideButton.get(), {220, 115, 80, 20}, "hideButton"},
        {s.widgets->freeSlotsCaption.get(), {110, 85, 120, 20}, "freeSlotsCaption"},
    };
    // The array carries no widget name, so the row's own is added to tell which one moved.
    for (const Row& row : rows) EXPECT_EQ(dimension(*row.widget), row.expected) << row.name;
    EXPECT_EQ(s.widgets->creditsCaption->getCaption(), "Credits:");
    EXPECT_EQ(s.widgets->healthCaption->getCaption(), "Health:");
    EXPECT_EQ(s.widgets->freeSlotsCaption->getCaption(), "Freie Slots:");
    EXPECT_EQ(s.widgets->buildWindow->getCaption(), "Building");
    EXPECT_FALSE(s.widgets->buildWindow->isVisible());
    EXPECT_FALSE(s.widgets->messageLabel->isVisible());
    EXPECT_EQ(s.widgets->freeSlotsLabel, nullptr);
}

TEST_F(GuiTest, BuildWindowWidensForTheFourthPlanetAndTheListsAreCapped)
{
    struct Case {
        int planets, width;
    };
    // The expected widths follow 8 + 85 per planet, but never less than 340. Three planets would
    // need only 263 and keep 340, four need 348, ten need 858.
    for (const Case c : {Case{1, 340}, Case{3, 340}, Case{4, 348}, Case{10, 858}}) {
        givePlanets(c.planets);
        EXPECT_EQ(guiState.widgets->buildWindow->getWidth(), c.width) << c.planets;
    }
    // Both calls go one past their cap, 11 planets for 10 places and 6 tower types for 5. The
    // surplus is dropped with a warning; the search below is satisfied by a single warning from
    // either call.
    testing::internal::CaptureStderr();
    givePlanets(11);
    gui->setTowerTypes({"BaseTower", "MageTower", "FrostTower", "SplashTower", "LaserTower", "BaseTower"});
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_EQ(guiState.planetList.size(), 10u);
    EXPECT_EQ(guiState.towerTypeCount, 5);
    EXPECT_NE(warnings.find("[warn]"), std::string::npos) << warnings;
}

TEST_F(GuiTest, LabelsFollowTheGameAndMessagesExpire)
{
    // 87.5 has an exact float value, so the caption can be compared as text without rounding
    // trouble.
    const GuiReadings shown{345, 87.5f};
    gui->update(0.5f, shown);
    EXPECT_EQ(guiState.widgets->creditsLabel->getCaption(), "345");
    EXPECT_EQ(guiState.widgets->healthLabel->getCaption(), "87.5");

    gui->showMessage("Hallo", 1.5f);
    EXPECT_TRUE(guiState.widgets->messageLabel->isVisible());
    EXPECT_EQ(guiState.widgets->messageLabel->getCaption(), "Hallo");
    // 1.0 and 0.5 add up to exactly the 1.5 s asked for. The message is then at its hide time but
    // not past it, and must still show. The two steps of 0.1 afterwards carry the clock clearly
    // beyond.
    gui->update(1.0f, shown);
    gui->update(0.5f, shown);
    EXPECT_TRUE(guiState.widgets->messageLabel->isVisible()) << "not yet past the hide time";
    gui->update(0.1f, shown);
    gui->update(0.1f, shown);
    EXPECT_FALSE(guiState.widgets->messageLabel->isVisible());

    gui->showFrameRate(59.0f, 0.004f);
    EXPECT_TRUE(guiState.widgets->frameRateLabel->isVisible());
    // rfind with position 0 matches only at the start, so this pins the rounded rate and the
    // separator and leaves the rest of the caption open.
    EXPECT_EQ(guiState.widgets->frameRateLabel->getCaption().rfind("59 - ", 0), 0u) << guiState.widgets->frameRateLabel->getCaption();
    gui->hideFrameRate();
    EXPECT_FALSE(guiState.widgets->frameRateLabel->isVisible());
}

TEST_F(GuiTest, FadeCoversTheScreenAndCutScenesReplaceIt)
{
    // The clear colour comes back as bytes: 0.2, 0.4 and 0.6 of 255 are 51, 102 and 153, the
    // values expected where the scene shows through.
    glClearColor(0.2f, 0.4f, 0.6f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    gui->draw(255, 0, false);
    EXPECT_EQ(screenPixel(400, 300), (std::array<int, 3>{0, 0, 0})) << "a full fade is black";

    glClear(GL_COLOR_BUFFER_BIT);
    gui->draw(0, 0, false);
    EXPECT_EQ(screenPixel(400, 300), (std::array<int, 3>{51, 102, 153})) << "no fade leaves the scene";

    glClear(GL_COLOR_BUFFER_BIT);
    gui->draw(256, 1, false);
    const std::array<int, 3> scene = {51, 102, 153};
    // Without a loaded picture there is nothing to cover the scene, so the check applies only when
    // it is there.
    if (guiState.pictures->victoryPicture) {
        EXPECT_NE(screenPixel(400, 300), scene) << "the level-won picture covers the scene";
    }
}

TEST_F(GuiTest, DayPictureOnlyForTheCampaignsDays)
{
    gui->showDay(LastDay + 1);
    EXPECT_EQ(guiState.dayNumber, LastDay + 1);
    gui->draw(0, 0, false);  // no picture past the last day, and nothing breaks
    // The hide time is measured against the GUI's own clock, so it is compared relative to
    // guiClock and not to a fixed number.
    gui->showDay(2);
    EXPECT_FLOAT_EQ(guiState.dayHideTime, guiState.guiClock + 5.0f);
}

TEST_F(GuiTest, LevelBarFollowsTheLevelTimeUnlessPaused)
{
    Level level;
    auto* point = new SpawnPoint();
    point->startTime = 0;
    point->interval = 1;
    point->count = 9;  // the last at 8 s: the bar ends 2 s later
    level.spawnPoints.push_back(point);
    // The header holds its own count of spawn points, which must be kept in step with the list by
    // hand.
    level.header.spawnPointCount = 1;
    gui->setLevel(&level);
    GuiReadings shown;
    shown.levelTime = 4.0f;
    gui->update(0.02f, shown);
    // A later time that arrives with the pause flag must leave the bar at 4 s.
    shown.levelTime = 6.0f;
    shown.paused = true;
    gui->update(0.02f, shown);
    // The bar's drawn width tells what it shows: 4 of 10 seconds.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    gui->draw(0, 0, false);
    // The bar starts at x = 10 and is 804 pixels long, so 4 of 10 s end at 10 + 321 = 331. The
    // samples at 326 and 336 straddle that edge. Had the paused 6 s been taken over, the edge
    // would be at 492, both samples would have the same shade and the comparison would fail.
    const int elapsedEnd = 10 + 4 * 804 / 10;
    EXPECT_GT(screenPixel(elapsedEnd - 5, 750)[0], screenPixel(elapsedEnd + 5, 750)[0]);
}

// The GUI's state outlives the GUI: a later click or draw must not reach the game it served, which
// may be gone by then.
TEST_F(GuiTest, AGoneGuiLeavesNoPointerToItsGame)
{
    WorldView view;
    gui->setWaveCaller(game.get());
    gui->setWorldView(&view);
    // The view and the game are still alive here, so the null pointers below must come from the
    // GUI's own teardown.
    gui.reset();
    EXPECT_EQ(guiState.shop, nullptr);
    EXPECT_EQ(guiState.caller, nullptr);
    EXPECT_EQ(guiState.worldView, nullptr);
}

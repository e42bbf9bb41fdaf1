// What the player sees of the comforts, read back from real frames at 1024 x 768: range rings
// while building, health bars over hurt aliens, prices and the figures beside the tower pictures,
// planets chosen with a click in the 3D view, and the choices while the aliens come.
#include "comforts_fixture.h"

#include "combat/tower.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "render/camera.h"
#include "render/tga_image.h"
#include "support/pixels.h"
#include "support/x_input.h"
#include "ui/button_action_listener.h"
#include "ui/glfw_input.h"
#include "ui/gui_state.h"
#include "ui/mygui.h"
#include "ui/tower_figures.h"
#include "world/planet.h"

#include <GL/glew.h>
#include <guichan/actionevent.hpp>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST_F(Comforts, TheRangeRingOfTheChosenPlanetShowsOnlyWhileBuilding)
{
    const Frame before = draw();
    before.save("comforts-closed");
    ASSERT_TRUE(gui->pickPlanetAt(-1, -1) == false);

    guiState.selectedTowerType = 1;  // MageTower, range 15
    guiState.selectedPlanet = 0;
    guiState.buildWindowVisible = true;
    guiState.widgets->buildWindow->setVisible(true);
    Mygui::refreshBuildWindow();
    const Frame open = draw();
    open.save("comforts-range");

    // The ring is the outline of a sphere of the tower's range around its firing point, as the eye
    // sees it: the circle where the lines from the eye graze that sphere.
    const Vector eye = game.view.eye();
    const Vector centre = planet(0).firingPoint(planet(0).firstFreeSlot(), planet(0).radius * findTowerType("MageTower")->heightOffset);
    const float range = 15.0f;
    const std::vector<Vector> rim = outlinePoints(eye, centre, range, 24), beyond = outlinePoints(eye, centre, range, 24, 1.1f);
    int onRing = 0, outside = 0, seen = 0;
    for (int k = 0; k < 24; ++k) {
        float x = 0, y = 0, ox = 0, oy = 0;
        if (!game.view.project(rim[k], x, y) || x < 3 || y < 200 || x > 820 || y > 735) continue;
        ++seen;
        if (differingPixels(before, open, int(x) - 2, int(y) - 2, 5, 5) > 0) ++onRing;
        if (game.view.project(beyond[k], ox, oy) && ox < 824 && oy < 735 && ox >= 0 && oy >= 200 &&
            differingPixels(before, open, int(ox), int(oy), 1, 1) > 0)
            ++outside;
    }
    ASSERT_GE(seen, 6) << "enough of the ring lies in the view below the window";
    EXPECT_EQ(onRing, seen);
    EXPECT_EQ(outside, 0);

    guiState.buildWindowVisible = false;
    guiState.widgets->buildWindow->setVisible(false);
    const Frame closed = draw();
    EXPECT_EQ(differingPixels(before, closed, 0, 0, 824, 768), 0) << "gone when the window is hidden";
}

TEST_F(Comforts, HurtAliensCarryABarAsLongAsTheirHealthAndHTakesThemAway)
{
    for (const float x : {3.0f, -3.0f}) {
        Vector at(x, 3.0f, 0.0f);
        auto* alien = new Enemy("11", at);
        alien->position = Vector(x, 3.0f, 0.0f);
        EnemyManager::instance().add(alien);
    }
    Enemy& hurt = *enemies()[0];
    hurt.health *= 0.25f;
    const Frame withBars = draw();
    withBars.save("comforts-health-bars");
    healthBarsVisible = false;
    const Frame without = draw();
    healthBarsVisible = true;

    float hx = 0, hy = 0, ux = 0, uy = 0;
    ASSERT_TRUE(game.view.project(hurt.position, hx, hy));
    ASSERT_TRUE(game.view.project(enemies()[1]->position, ux, uy));
    EXPECT_EQ(differingPixels(withBars, without, int(ux) - 60, int(uy) - 80, 120, 80), 0) << "no bar on an unhurt alien";
    ASSERT_GT(differingPixels(withBars, without, int(hx) - 60, int(hy) - 80, 120, 80), 50);

    // The row through the bar's middle: dark backing at both ends, red-orange fill for a quarter.
    int bestRow = -1, bestFill = 0;
    for (int y = int(hy) - 80; y < int(hy); ++y) {
        int fill = 0;
        for (int x = int(hx) - 60; x < int(hx) + 60; ++x) {
            const Rgb c = withBars.at(x, y);
            if (c[0] > 200 && c[1] > 60 && c[1] < 160 && c[2] < 60) ++fill;
        }
        if (fill > bestFill) bestFill = fill, bestRow = y;
    }
    ASSERT_GE(bestRow, 0) << "a red-orange fill for a quarter of health";
    int span = 0;
    for (int x = int(hx) - 60; x < int(hx) + 60; ++x)
        if (std::abs(withBars.brightness(x, bestRow) - without.brightness(x, bestRow)) > 30) ++span;
    EXPECT_NEAR(static_cast<double>(bestFill) / span, 0.25 * 0.06 / 0.065, 0.06);
}

TEST_F(Comforts, PricesShowAndTheUnaffordablePictureIsDimmedBelowIt)
{
    game.ledger.open(60);  // enough for the base tower (50), not for the mage tower (120)
    frame();
    const Frame poor = draw();
    game.ledger.open(1000);
    frame();
    const Frame rich = draw();
    // The upper picture is the same either way; the lower one is darker when it cannot be bought.
    EXPECT_EQ(differingPixels(poor, rich, 844, 114, 162, 140), 0);
    EXPECT_LT(poor.meanBrightness(844, 289, 162, 140), 0.7 * rich.meanBrightness(844, 289, 162, 140));
    // Each picture ends in a dark strip with the price written in it.
    for (const int top : {114, 289}) {
        int lit = 0;
        for (int y = top + 145; y < top + 160; ++y)
            for (int x = 844; x < 1006; ++x) lit += rich.brightness(x, y) > 400;
        EXPECT_GT(lit, 20) << "caption at " << top;
    }
}

// The share of a picture's rows above its price strip that the frame shows unchanged at (x, y).
// The pictures share their backdrop: another tower's picture still matches about 80 %.
double pictureShare(const Frame& frame, int x, int y, const TgaImage& picture)
{
    constexpr int RowsAbovePrice = 130;
    int same = 0;
    for (int row = 0; row < RowsAbovePrice; ++row) {
        for (int column = 0; column < picture.width; ++column) {
            const unsigned char* p = &picture.pixels[(row * picture.width + column) * picture.bytesPerPixel];
            const Rgb c = frame.at(x + column, y + row);
            same += std::abs(c[0] - p[0]) <= 8 && std::abs(c[1] - p[1]) <= 8 && std::abs(c[2] - p[2]) <= 8;
        }
    }
    return static_cast<double>(same) / (RowsAbovePrice * picture.width);
}

TEST_F(Comforts, EachTowerTypeShowsItsOwnPictureWhereverTheLevelListsIt)
{
    std::map<std::string, TgaImage> pictures;
    for (const TowerType& type : towerTypeTable()) {
        ASSERT_TRUE(readTgaFile(buildPath(type.picture).c_str(), TgaImage::RowOrder::TopFirst, pictures[type.name]))
            << type.picture;
    }
    struct Case {
        std::vector<std::string> listed;
    };
    const Case cases[] = {
        {{"FrostTower", "BaseTower"}},
        {{"SplashTower", "LaserTower"}},
        {{"LaserTower", "MageTower", "BaseTower"}},
        {{"MageTower"}},                // nothing below the only type
        {{"NoSuchTower", "BaseTower"}}, // a name no table knows has no picture
    };
    game.ledger.open(1000);  // no picture dimmed below its price
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listed.front());
        gui->setTowerTypes(c.listed);
        frame();
        const Frame shown = draw();
        for (int place = 0; place < 2; ++place) {
            const std::string listed = place < static_cast<int>(c.listed.size()) ? c.listed[place] : "";
            for (const auto& [name, picture] : pictures) {
                const double share = pictureShare(shown, 844, place == 0 ? 114 : 289, picture);
                if (name == listed)
                    EXPECT_GT(share, 0.98) << name << " at place " << place;
                else
                    EXPECT_LT(share, 0.9) << name << " at place " << place << " where " << listed << " is listed";
            }
        }
    }
}

TEST_F(Comforts, RestingOnATowerPictureShowsItsFigures)
{
    const Frame plain = draw();
    lastMouseX = 900;
    lastMouseY = 200;
    frame();  // the GUI learns where the cursor is from the game's update
    const Frame hovered = draw();
    hovered.save("comforts-figures");
    EXPECT_GT(differingPixels(plain, hovered, 600, 114, 240, 110), 2000) << "a panel left of the picture";
    EXPECT_EQ(differingPixels(plain, hovered, 0, 300, 824, 468), 0) << "nothing else";

    // The same panel, dark behind its text, while the build window shows its textured planet icons.
    guiState.buildWindowVisible = true;
    guiState.widgets->buildWindow->setVisible(true);
    const Frame building = draw();
    building.save("comforts-figures-building");
    EXPECT_LT(building.meanBrightness(600, 114, 220, 110), hovered.meanBrightness(600, 114, 220, 110) + 20);
    guiState.widgets->buildWindow->setVisible(false);
    lastMouseX = lastMouseY = -1;
    frame();

    struct Case {
        const char* type;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"MageTower", {"Preis: 120 Credits", "Schaden: 35", "Nachladezeit: 0.6 s", "Reichweite: 15", "Art: Direkttreffer"}},
        {"SplashTower", {"Preis: 180 Credits", "Schaden: 10", "Nachladezeit: 0.6 s", "Reichweite: 15", "Art: Flaechenschaden"}},
        {"FrostTower", {"Preis: 95 Credits", "Schaden: 5", "Nachladezeit: 3.5 s", "Reichweite: 10", "Art: Frost"}},
        {"LaserTower", {"Preis: 100 Credits", "Schaden: 0.2 (Dauerstrahl)", "Nachladezeit: 3 s", "Reichweite: 10", "Art: Laser"}},
        {"NoTower", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(towerFigureLines(c.type), c.lines) << c.type;
}

TEST_F(Comforts, AClickOnAPlanetInTheViewChoosesItAndOpensTheBuildingWindow)
{
    ASSERT_TRUE(planet(1).addTower("BaseTower"));
    ASSERT_TRUE(planet(1).addTower("BaseTower"));
    draw();
    float x = 0, y = 0;
    ASSERT_TRUE(game.view.project(planet(1).position, x, y));

    // Empty sky picks nothing and leaves the window closed.
    EXPECT_FALSE(gui->pickPlanetAt(700, 700));
    EXPECT_FALSE(guiState.buildWindowVisible);
    EXPECT_EQ(guiState.selectedPlanet, 0);

    EXPECT_TRUE(gui->pickPlanetAt(static_cast<int>(x), static_cast<int>(y)));
    EXPECT_TRUE(guiState.buildWindowVisible);
    EXPECT_EQ(guiState.selectedPlanet, 1);
    ASSERT_TRUE(guiState.widgets->freeSlotsLabel);
    EXPECT_EQ(guiState.widgets->freeSlotsLabel->getCaption(), "4");
    draw().save("comforts-picked");

    // The open window takes its own clicks; the planet behind it is not picked through it.
    guiState.selectedPlanet = 0;
    EXPECT_FALSE(gui->pickPlanetAt(100, 100));
    EXPECT_EQ(guiState.selectedPlanet, 0);
}

// Day 2's file is damaged and met in the middle of play, with the build window open on a planet of
// day 1: the GUI must let go of day 1's planets when the game frees them (under AddressSanitizer a
// draw or a click that still reached them fails the test), and the player is told.
TEST_F(Comforts, ADamagedNextDayLeavesNothingToPickOrBuildAndSaysWhy)
{
    draw();
    float x = 0, y = 0;
    ASSERT_TRUE(game.view.project(planet(1).position, x, y));
    ASSERT_TRUE(gui->pickPlanetAt(static_cast<int>(x), static_cast<int>(y)));
    ASSERT_TRUE(guiState.buildWindowVisible);

    std::ofstream("data/levels/lvl2.lvl") << "22 serialization::archive 5 0 0 0 0 6 67 86 76 86 76 0 999999999 2";
    gui->showDay(1);  // skipped at once: day 1's picture is still up
    paused = false;
    skipLevelRequested = true;
    testing::internal::CaptureStderr();
    for (int i = 0; i < 80 && game.level && !game.level->planets.empty(); ++i) {
        draw();
        frame();
    }
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(levelNumber, 2);
    ASSERT_TRUE(game.level && game.level->planets.empty()) << "day 2 was never reached";

    EXPECT_TRUE(guiState.planetList.empty());
    EXPECT_EQ(guiState.towerTypeCount, 0);
    EXPECT_FALSE(guiState.buildWindowVisible);
    EXPECT_FALSE(guiState.widgets->buildWindow->isVisible());
    EXPECT_LE(guiState.dayHideTime, guiState.guiClock) << "day 1's picture would stand still over day 2";
    const gcn::Label& line = *guiState.widgets->messageLabel;
    EXPECT_TRUE(line.isVisible());
    EXPECT_EQ(line.getCaption(), "Die Leveldatei lvl2.lvl ist beschaedigt.");
    draw().save("comforts-damaged-day");

    // Clicks where day 1's planet stood and on the panel's tower pictures and build button, the way
    // the mouse callback and the widgets deliver them; frames drawn in between.
    ButtonActionListener listener;
    for (int round = 0; round < 3; ++round) {
        EXPECT_FALSE(gui->pickPlanetAt(static_cast<int>(x), static_cast<int>(y)));
        for (const int at : {200, 380}) {
            GLFWInput::pushMouseInput(mouse::Left, ::action::Press, 900, at);
            GLFWInput::pushMouseInput(mouse::Left, ::action::Release, 900, at);
        }
        onMouseButton(mouse::Left, ::action::Press);
        for (gcn::Widget* source : {static_cast<gcn::Widget*>(guiState.widgets->firstTowerButton.get()),
                                    static_cast<gcn::Widget*>(guiState.widgets->secondTowerButton.get()),
                                    static_cast<gcn::Widget*>(guiState.widgets->planetButtons[1].get()),
                                    static_cast<gcn::Widget*>(guiState.widgets->buildButton.get()),
                                    static_cast<gcn::Widget*>(guiState.widgets->demolishButton.get())})
            listener.action(gcn::ActionEvent(source, ""));
        EXPECT_FALSE(guiState.buildWindowVisible);
        draw();
        frame();
    }
    EXPECT_EQ(game.balance(), 60) << "nothing was bought";
}

// The choices on screen: the build window's aim button and refund, the ghost of the chosen planet
// where the next group will find it, and that group's raised mark in the level bar.
TEST_F(Comforts, TheBuildWindowOffersAimAndRefundAndTheNextGroupShowsInTheViewAndTheBar)
{
    addWave(*game.level, {Vector(0, 0, 1000), 12.0f, 1.0f, 3, "1"});
    gui->setLevel(game.level);
    planet(0).orbitSpeed = 0.2f;
    game.ledger.open(500);

    guiState.selectedTowerType = 1;  // MageTower
    guiState.selectedPlanet = 0;
    guiState.buildWindowVisible = true;
    guiState.widgets->buildWindow->setVisible(true);
    Mygui::refreshBuildWindow();
    paused = false;
    frame(0.0);  // the bar and the labels learn of the waiting group; no step is played
    paused = true;

    ASSERT_TRUE(game.buy(planet(0), "BaseTower"));
    ButtonActionListener listener;
    for (int i = 0; i < 2; ++i) listener.action(gcn::ActionEvent(guiState.widgets->aimButton.get(), ""));
    EXPECT_EQ(planet(0).aim, AimMode::Strongest);
    frame(0.0);
    const Frame building = draw();
    building.save("choices-build-window");
    EXPECT_EQ(guiState.widgets->aimButton->getCaption(), "Ziel: staerkster");
    EXPECT_EQ(guiState.widgets->refundLabel->getCaption(), "Zurueck: 50 (5 s)");
    EXPECT_TRUE(guiState.widgets->refundLabel->isVisible());

    // The ghost: the chosen planet where it stands when the group appears, with the mage's reach.
    Vector ghost;
    ASSERT_TRUE(game.positionAtNextGroup(planet(0), ghost));
    EXPECT_GT((ghost - planet(0).position).length(), 2.0f * planet(0).radius) << "the planet moves on before then";
    float gx = 0, gy = 0;
    ASSERT_TRUE(game.view.project(ghost, gx, gy));
    ASSERT_TRUE(gx > 10 && gx < 814 && gy > 200 && gy < 730) << gx << ", " << gy;
    game.level->header.spawnPointCount = 0;  // no group waits: no ghost
    const Frame without = draw();
    game.level->header.spawnPointCount = 1;
    EXPECT_GT(differingPixels(building, without, int(gx) - 60, int(gy) - 60, 121, 121), 100) << "the ghost's outline";

    // The bar's mark of the group at 12 s rises above the bar in yellow (its last alien at 14 s).
    const int markX = static_cast<int>(12.0f / (14.0f + 2.0f) * 804 + 10);
    const Rgb mark = building.at(markX, 739);
    EXPECT_GT(mark[0], 200);
    EXPECT_GT(mark[1], 150);
    EXPECT_LT(mark[2], 120);
    // Paused, the day is held: the mark takes the click, but no group is called.
    EXPECT_TRUE(gui->callFromLevelBar(markX, 745));
    EXPECT_EQ(game.balance(), 500 - 50);
    paused = false;
    EXPECT_TRUE(gui->callFromLevelBar(markX, 745));
    EXPECT_EQ(game.balance(), 500 - 50 + static_cast<int>(12.0f * Game::CallBonusPerSecond + 0.5f));
    EXPECT_EQ(guiState.widgets->messageLabel->getCaption(), "Naechste Gruppe jetzt: +72 Credits");
}

// The night has no bar: a call there must not bring back one made of the waves of that moment,
// which would go stale as the night makes more.
TEST_F(Comforts, ACallInTheNightBringsBackNoLevelBar)
{
    writeLevelFile(LastDay, makeLevel({}, 1000, 1000, 60));
    ASSERT_TRUE(game.startEndlessNight(1));
    paused = false;
    for (int i = 0; i < 60; ++i) frame(0.02);  // the fade is over
    const int bonus = game.callNextGroup();
    ASSERT_GT(bonus, 0);
    frame(0.02);  // a bar, if there were one, would now know the next wave
    int marksHit = 0;
    for (int x = 10; x <= 814; ++x) marksHit += gui->callFromLevelBar(x, 745) ? 1 : 0;
    EXPECT_EQ(marksHit, 0);
}

// The whole way of a click: X server, platform layer, screen mapping, the game's mouse handler.
TEST_F(ComfortClicks, APlanetClickedInTheShownWindowIsChosen)
{
    draw();
    platform::swapBuffers();
    float x = 0, y = 0;
    ASSERT_TRUE(game.view.project(planet(1).position, x, y));
    ASSERT_TRUE(clickAt(title, static_cast<int>(x), static_cast<int>(y)));
    // The events may reach the window a moment after xdotool has sent them.
    for (int i = 0; i < 100 && !guiState.buildWindowVisible; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        platform::pollEvents();
    }
    EXPECT_TRUE(guiState.buildWindowVisible);
    EXPECT_EQ(guiState.selectedPlanet, 1);
}

}  // namespace

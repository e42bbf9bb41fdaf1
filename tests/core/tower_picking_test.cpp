// Picking a tower and seeing its level, read back from real frames at 1024 x 768: a click on a tower
// in the view or on its slot in the build window picks it and rings it, the mouse on it shows its
// figures, and each level of a tower looks unlike the one below.
#include "comforts_fixture.h"

#include "combat/tower.h"
#include "platform/platform.h"
#include "support/pixels.h"
#include "support/x_input.h"
#include "ui/button_action_listener.h"
#include "ui/gui_state.h"
#include "ui/mygui.h"
#include "world/planet.h"

#include <guichan/actionevent.hpp>

#include <chrono>
#include <thread>

namespace {

class TowerPicking : public Comforts {
protected:
    TowerPicking() { dayPictures = true; }  // every picture, so the build window is drawn whole

    bool onScreen(const Tower& tower, float& x, float& y) { return game.view.project(tower.position, x, y); }
};

}  // namespace

TEST_F(TowerPicking, AClickOnATowerInTheViewPicksItRingsItAndTheMouseOnItShowsItsFigures)
{
    ASSERT_TRUE(planet(1).addTower("BaseTower"));
    ASSERT_TRUE(planet(1).addTower("MageTower"));
    frame(0.02);  // the towers take their places
    const Frame before = draw();
    float x = 0, y = 0;
    Tower& mage = *planet(1).slots[1];
    ASSERT_TRUE(onScreen(mage, x, y));

    EXPECT_TRUE(gui->pickPlanetAt(static_cast<int>(x), static_cast<int>(y)));
    EXPECT_TRUE(guiState.buildWindowVisible);
    EXPECT_EQ(guiState.selectedPlanet, 1);
    EXPECT_EQ(guiState.pickedTowerOrNull(), &mage);
    lastMouseX = static_cast<int>(x);
    lastMouseY = static_cast<int>(y);
    frame(0.0);
    const Frame picked = draw();
    picked.save("tower-picked");
    // The orange ring round the tower.
    int orange = 0;
    for (int py = static_cast<int>(y) - 40; py <= static_cast<int>(y) + 40; ++py)
        for (int px = static_cast<int>(x) - 40; px <= static_cast<int>(x) + 40; ++px) {
            if (px < 0 || py < 0 || px >= 824 || py >= 768) continue;
            const Rgb c = picked.at(px, py);
            if (c[0] > 200 && c[1] > 90 && c[1] < 180 && c[2] < 60) ++orange;
        }
    EXPECT_GT(orange, 20) << "the picked tower is ringed";
    // Its figures stand beside the mouse, below and right of it.
    EXPECT_GT(differingPixels(before, picked, static_cast<int>(x) + 25, static_cast<int>(y) + 25, 120, 80), 200);

    // The Upgrade button names the price of level 2, dimmed while the credits fall short.
    game.ledger.open(500);
    frame(0.0);
    EXPECT_EQ(guiState.widgets->upgradeButton->getCaption(), "Ausbau 180");
    draw().save("tower-upgrade-button");

    // Its slot button in the build window is marked; the other slot picks the base tower.
    EXPECT_EQ(guiState.widgets->slotButtons[1]->getCaption(), "Ma1");
    ButtonActionListener listener;
    listener.action(gcn::ActionEvent(guiState.widgets->slotButtons[0].get(), ""));
    EXPECT_EQ(guiState.pickedTowerOrNull(), planet(1).slots[0]);
    listener.action(gcn::ActionEvent(guiState.widgets->slotButtons[4].get(), ""));
    EXPECT_EQ(guiState.pickedTowerOrNull(), nullptr) << "an empty slot picks nothing";

    // Choosing the other planet leaves nothing picked there.
    listener.action(gcn::ActionEvent(guiState.widgets->slotButtons[1].get(), ""));
    listener.action(gcn::ActionEvent(guiState.widgets->planetButtons[0].get(), ""));
    EXPECT_EQ(guiState.pickedTowerOrNull(), nullptr);
}

TEST_F(TowerPicking, EachLevelStandsTallerWithOneMoreBand)
{
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(planet(1).addTower("BaseTower"));
    frame(0.02);
    draw();  // the view the towers are found in
    // One that stands in the open view, below the build window and clear of the panel.
    Tower* tower = nullptr;
    float x = 0, y = 0;
    for (Tower* t : planet(1).slots)
        if (t && onScreen(*t, x, y) && x > 40 && x < 780 && y > 240 && y < 720) {
            tower = t;
            break;
        }
    ASSERT_NE(tower, nullptr) << "no tower in the open view";
    const Frame levelOne = draw();
    levelOne.save("tower-level-1");
    tower->upgrade();
    const Frame levelTwo = draw();
    levelTwo.save("tower-level-2");
    tower->upgrade();
    const Frame levelThree = draw();
    levelThree.save("tower-level-3");
    // The three side by side for the eye: a second tower at level 1 and a third at level 2.
    ASSERT_TRUE(planet(1).addTower("BaseTower"));
    for (Tower* t : planet(1).slots)
        if (t && t != tower && t->level == 1 && t->slotIndex == 2) t->upgrade();
    draw().save("tower-levels-side-by-side");
    // Each level stands taller with one more band: more of the tower's square changes each time.
    const auto changed = [&](const Frame& a, const Frame& b) {
        return differingPixels(a, b, static_cast<int>(x) - 30, static_cast<int>(y) - 30, 61, 61);
    };
    EXPECT_GT(changed(levelOne, levelTwo), 8);
    EXPECT_GT(changed(levelOne, levelThree), changed(levelOne, levelTwo) + 4);
}

// The whole way of a click on a tower: X server, platform layer, screen mapping, the game's mouse
// handler.
TEST_F(ComfortClicks, ATowerClickedInTheShownWindowIsPicked)
{
    ASSERT_TRUE(planet(1).addTower("BaseTower"));
    ASSERT_TRUE(planet(1).addTower("BaseTower"));
    frame(0.02);
    draw();
    platform::swapBuffers();
    float x = 0, y = 0;
    const Tower* second = planet(1).slots[1];
    ASSERT_TRUE(game.view.project(second->position, x, y));
    ASSERT_TRUE(clickAt(title, static_cast<int>(x), static_cast<int>(y)));
    for (int i = 0; i < 100 && !guiState.pickedTowerOrNull(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        platform::pollEvents();
    }
    EXPECT_TRUE(guiState.buildWindowVisible);
    EXPECT_EQ(guiState.selectedPlanet, 1);
    EXPECT_EQ(guiState.pickedTowerOrNull(), second);
}

#include "combat/tower.h"
#include "ui/button_action_listener.h"
#include "ui/gui_fixture.h"

#include <guichan/actionevent.hpp>

namespace {

void click(gcn::Widget* button)
{
    ButtonActionListener listener;
    listener.action(gcn::ActionEvent(button, ""));
}

const std::vector<std::string> allTypes = {"BaseTower", "MageTower", "FrostTower", "SplashTower", "LaserTower"};

}  // namespace

TEST_F(GuiTest, BuildingPaysTheTowerPriceOnlyWhenItCanBeBuilt)
{
    givePlanets(2);
    gui->setTowerTypes(allTypes);
    GuiState& s = guiState;

    struct Case {
        int credits;
        bool built;
    };
    const int cost = towerCost("BaseTower");
    const Case cases[] = {
        {cost, true},       // exactly enough leaves nothing
        {cost - 1, false},  // one short buys nothing
        {cost * 3, true},
    };
    click(s.widgets->firstTowerButton.get());
    ASSERT_TRUE(s.buildWindowVisible);
    ASSERT_TRUE(s.widgets->buildWindow->isVisible());
    for (const Case& c : cases) {
        game->credits = c.credits;
        const int freeBefore = planets[0]->freeSlotCount();
        click(s.widgets->buildButton.get());
        EXPECT_EQ(game->credits, c.built ? c.credits - cost : c.credits) << c.credits;
        EXPECT_EQ(planets[0]->freeSlotCount(), c.built ? freeBefore - 1 : freeBefore);
        EXPECT_EQ(s.widgets->freeSlotsLabel->getCaption(), std::to_string(planets[0]->freeSlotCount()));
    }
    EXPECT_EQ(planets[1]->freeSlotCount(), 6) << "only the chosen planet builds";
}

TEST_F(GuiTest, AFullPlanetTakesNoCreditsAndDemolishingFreesASlot)
{
    givePlanets(1);
    gui->setTowerTypes(allTypes);
    GuiState& s = guiState;
    click(s.widgets->secondTowerButton.get());  // MageTower
    EXPECT_EQ(s.selectedTowerType, 1);
    game->credits = 100000;
    for (int i = 0; i < 6; ++i) click(s.widgets->buildButton.get());
    EXPECT_EQ(s.widgets->freeSlotsLabel->getCaption(), "0");
    const int credits = game->credits;
    EXPECT_EQ(credits, 100000 - 6 * towerCost("MageTower"));

    testing::internal::CaptureStderr();
    click(s.widgets->buildButton.get());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Keine freien Slots mehr vorhanden\n");
    EXPECT_EQ(game->credits, credits);

    click(s.widgets->demolishButton.get());
    EXPECT_EQ(s.widgets->freeSlotsLabel->getCaption(), "1");
    EXPECT_EQ(game->credits, credits) << "demolishing pays nothing back";
}

TEST_F(GuiTest, ScrollingStopsAtBothEndsOfTheTowerList)
{
    givePlanets(1);
    GuiState& s = guiState;
    const gcn::Color faint(0, 0, 0, 50), clear(0, 0, 0, 0);

    gui->setTowerTypes({"BaseTower", "MageTower"});
    click(s.widgets->scrollDownButton.get());
    click(s.widgets->scrollUpButton.get());
    EXPECT_EQ(s.scrollIndex, 0) << "two types never scroll";
    EXPECT_EQ(s.widgets->scrollDownButton->getBaseColor(), faint);

    gui->setTowerTypes(allTypes);
    EXPECT_EQ(s.widgets->scrollDownButton->getBaseColor(), clear);
    for (int expected : {1, 2, 3, 3}) {
        click(s.widgets->scrollDownButton.get());
        EXPECT_EQ(s.scrollIndex, expected);
    }
    EXPECT_EQ(s.widgets->scrollDownButton->getBaseColor(), faint) << "the end of the list shows";
    EXPECT_EQ(s.widgets->scrollUpButton->getBaseColor(), clear);
    click(s.widgets->secondTowerButton.get());
    EXPECT_EQ(s.selectedTowerType, 4) << "the lower picture shows the fifth type";
    for (int expected : {2, 1, 0, 0}) {
        click(s.widgets->scrollUpButton.get());
        EXPECT_EQ(s.scrollIndex, expected);
    }
    EXPECT_EQ(s.widgets->scrollUpButton->getBaseColor(), faint);
    EXPECT_EQ(s.selectedTowerType, 4) << "a chosen type stays chosen when it scrolls away";
}

TEST_F(GuiTest, PlanetButtonsChooseThePlanetAlsoWhileTheWindowIsHidden)
{
    givePlanets(3);
    gui->setTowerTypes(allTypes);
    GuiState& s = guiState;
    planets[2]->addTower("BaseTower");

    click(s.widgets->planetButtons[2].get());
    EXPECT_EQ(s.selectedPlanet, 2);
    EXPECT_EQ(s.widgets->freeSlotsLabel, nullptr) << "no count is made while the window is hidden";
    click(s.widgets->planetButtons[5].get());  // a button beyond the level's planets
    EXPECT_EQ(s.selectedPlanet, 2);

    click(s.widgets->firstTowerButton.get());
    EXPECT_EQ(s.widgets->freeSlotsLabel->getCaption(), "5");
    click(s.widgets->planetButtons[0].get());
    EXPECT_EQ(s.widgets->freeSlotsLabel->getCaption(), "6");
    click(s.widgets->hideButton.get());
    EXPECT_FALSE(s.buildWindowVisible);
    EXPECT_FALSE(s.widgets->buildWindow->isVisible());
}

TEST_F(GuiTest, ChoicesOutsideTheLevelBuyNothing)
{
    GuiState& s = guiState;
    game->credits = 1000;

    givePlanets(1);
    gui->setTowerTypes({"BaseTower"});
    click(s.widgets->secondTowerButton.get());  // there is no second type
    click(s.widgets->buildButton.get());
    EXPECT_EQ(game->credits, 1000);
    EXPECT_EQ(planets[0]->freeSlotCount(), 6);

    givePlanets(0);
    click(s.widgets->firstTowerButton.get());
    click(s.widgets->buildButton.get());
    click(s.widgets->demolishButton.get());
    EXPECT_EQ(game->credits, 1000);
    EXPECT_EQ(s.widgets->freeSlotsLabel->getCaption(), "0");
}

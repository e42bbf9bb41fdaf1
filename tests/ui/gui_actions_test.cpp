/*
 * Presses the build window's buttons and checks what follows in the ledger, in the planets' slots
 * and in the widgets' captions. click sends an action event to a ButtonActionListener, and the
 * choices made, such as the planet, the tower type and the scroll position, are read back from
 * guiState. Planets and tower types are set before the clicks, and the window is opened by
 * choosing a tower picture. The free slot count and the message line follow a click at once, while
 * the aim, upgrade, slot and refund displays are read after gui->update, called with zero seconds
 * so that no play passes.
 */
#include "combat/tower.h"
#include "ui/button_action_listener.h"
#include "ui/gui_fixture.h"
#include "ui/tower_shop.h"

#include <guichan/actionevent.hpp>

namespace {

// Calls the listener directly, without a mouse event, so a button also works here while its window
// is hidden. A new listener for each click is enough because the choices live in guiState, not in
// the listener.
void click(gcn::Widget* button)
{
    ButtonActionListener listener;
    listener.action(gcn::ActionEvent(button, ""));
}

// The order matters: guiState.selectedTowerType is an index into this list, so MageTower is 1 and
// LaserTower is 4.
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
    // The price is asked for rather than written down, so the cases keep their meaning when it
    // changes. They run on one planet in turn, and its free slots go 6 to 5, stay at 5, then go to
    // 4.
    const int cost = towerCost("BaseTower");
    const Case cases[] = {
        {cost, true},       // exactly enough leaves nothing
        {cost - 1, false},  // one short buys nothing
        {cost * 3, true},
    };
    // Choosing a tower picture opens the window and creates the free slot label that the loop
    // reads.
    click(s.widgets->firstTowerButton.get());
    ASSERT_TRUE(s.buildWindowVisible);
    ASSERT_TRUE(s.widgets->buildWindow->isVisible());
    for (const Case& c : cases) {
        // Opening the ledger sets the balance anew, so no credits carry over from the case before.
        game->ledger.open(c.credits);
        const int freeBefore = planets[0]->freeSlotCount();
        click(s.widgets->buildButton.get());
        EXPECT_EQ(game->balance(), c.built ? c.credits - cost : c.credits) << c.credits;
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
    // Far more than six towers cost, so that the seventh purchase can fail only for want of a
    // slot.
    game->ledger.open(100000);
    for (int i = 0; i < 6; ++i) click(s.widgets->buildButton.get());
    EXPECT_EQ(s.widgets->freeSlotsLabel->getCaption(), "0");
    const int credits = game->balance();
    EXPECT_EQ(credits, 100000 - 6 * towerCost("MageTower"));

    testing::internal::CaptureStderr();
    click(s.widgets->buildButton.get());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Keine freien Slots mehr vorhanden\n");
    EXPECT_EQ(game->balance(), credits);

    // Pulled down at once (a misclick), the newest tower pays its price back; the next one too, as
    // no play has passed. The message line says so.
    for (int freeSlots : {1, 2}) {
        // Six towers at 120 leave 99280 credits; the two refunds bring that to 99400 and then
        // 99520.
        click(s.widgets->demolishButton.get());
        EXPECT_EQ(s.widgets->freeSlotsLabel->getCaption(), std::to_string(freeSlots));
        EXPECT_EQ(game->balance(), credits + (freeSlots * towerCost("MageTower")));
        EXPECT_EQ(s.widgets->messageLabel->getCaption(), "Rueckgaengig: +120 Credits");
    }
}

TEST_F(GuiTest, ScrollingStopsAtBothEndsOfTheTowerList)
{
    givePlanets(1);
    GuiState& s = guiState;
    // The arrows show the state of the list by the alpha of their base colour: 50 where there is
    // nothing further to scroll to, 0 where there is.
    const gcn::Color faint(0, 0, 0, 50), clear(0, 0, 0, 0);

    gui->setTowerTypes({"BaseTower", "MageTower"});
    click(s.widgets->scrollDownButton.get());
    click(s.widgets->scrollUpButton.get());
    EXPECT_EQ(s.scrollIndex, 0) << "two types never scroll";
    EXPECT_EQ(s.widgets->scrollDownButton->getBaseColor(), faint);

    gui->setTowerTypes(allTypes);
    EXPECT_EQ(s.widgets->scrollDownButton->getBaseColor(), clear);
    // Two pictures show at a time, so with five types the last scroll position is 3, showing types
    // 3 and 4. The repeated 3 is a click at the end that must not move on.
    for (int expected : {1, 2, 3, 3}) {
        click(s.widgets->scrollDownButton.get());
        EXPECT_EQ(s.scrollIndex, expected);
    }
    EXPECT_EQ(s.widgets->scrollDownButton->getBaseColor(), faint) << "the end of the list shows";
    EXPECT_EQ(s.widgets->scrollUpButton->getBaseColor(), clear);
    // The lower picture stands for scrollIndex + 1, here 3 + 1 = 4.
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
    // One tower on the third planet makes its count, 5, differ from the others' 6, so the label
    // tells which planet it counts.
    planets[2]->addTower("BaseTower");

    // A planet can be chosen before the window is first opened. The label does not exist yet, so
    // the handler must not rely on it.
    click(s.widgets->planetButtons[2].get());
    EXPECT_EQ(s.selectedPlanet, 2);
    EXPECT_EQ(s.widgets->freeSlotsLabel, nullptr) << "no count is made while the window is hidden";
    click(s.widgets->planetButtons[5].get());  // a button beyond the level's planets
    EXPECT_EQ(s.selectedPlanet, 2);

    click(s.widgets->firstTowerButton.get());
    EXPECT_EQ(s.widgets->freeSlotsLabel->getCaption(), "5");
    // With the window open, choosing another planet has to refresh the count at once, without an
    // update between.
    click(s.widgets->planetButtons[0].get());
    EXPECT_EQ(s.widgets->freeSlotsLabel->getCaption(), "6");
    click(s.widgets->hideButton.get());
    EXPECT_FALSE(s.buildWindowVisible);
    EXPECT_FALSE(s.widgets->buildWindow->isVisible());
}

// The buttons stay clickable when the level has fewer tower types or planets than they stand for,
// so each index must be checked before use.
TEST_F(GuiTest, ChoicesOutsideTheLevelBuyNothing)
{
    GuiState& s = guiState;
    game->ledger.open(1000);

    givePlanets(1);
    gui->setTowerTypes({"BaseTower"});
    click(s.widgets->secondTowerButton.get());  // there is no second type
    click(s.widgets->buildButton.get());
    EXPECT_EQ(game->balance(), 1000);
    EXPECT_EQ(planets[0]->freeSlotCount(), 6);

    // With no planets at all, building and demolishing have nothing to act on; they must leave the
    // balance alone and the label shows 0.
    givePlanets(0);
    click(s.widgets->firstTowerButton.get());
    click(s.widgets->buildButton.get());
    click(s.widgets->demolishButton.get());
    EXPECT_EQ(game->balance(), 1000);
    EXPECT_EQ(s.widgets->freeSlotsLabel->getCaption(), "0");
}

namespace {

// A shop of the test's own that refuses everything and notes what it was asked: the panel must
// leave every decision to it, and must not reach past it to the planet or to a game.
class RefusingShop : public TowerShop {
public:
    // Plenty of credits against a price of 1, so the panel has no reason of its own to hold back a
    // purchase; the refusal comes from the shop.
    int balance() const override { return 1000; }
    int price(const std::string&) const override { return 1; }
    bool buy(Planet& planet, const std::string& towerType) override
    {
        asked.push_back("buy " + towerType + " on " + planet.name);
        return false;
    }
    int upgradePrice(const Planet&, int) const override { return 1; }
    bool upgrade(Planet& planet, int slot) override
    {
        asked.push_back("upgrade slot " + std::to_string(slot) + " on " + planet.name);
        return false;
    }
    bool demolish(Planet& planet) override
    {
        asked.push_back("demolish on " + planet.name);
        return false;
    }
    Refund refund(const Planet&) const override { return {70, 2.5f}; }

    // The requests in the order they came, as text, so one comparison checks the action, its
    // planet and its order.
    std::vector<std::string> asked;
};

}  // namespace

TEST_F(GuiTest, BuildAndDemolishAskTheShopWhichDecides)
{
    givePlanets(2);
    planets[1]->name = "Mars";
    gui->setTowerTypes(allTypes);
    GuiState& s = guiState;
    // Placed on the planet directly, as the refusing shop would sell none; upgrading and
    // demolishing need a tower to be asked about.
    planets[1]->addTower("BaseTower");
    RefusingShop shop;
    // The shop is a local of this test and is gone before TearDown destroys the GUI, so the game
    // is set again further down.
    gui->setGame(&shop);

    click(s.widgets->planetButtons[1].get());
    click(s.widgets->secondTowerButton.get());
    click(s.widgets->buildButton.get());
    click(s.widgets->slotButtons[0].get());
    click(s.widgets->upgradeButton.get());
    click(s.widgets->demolishButton.get());
    EXPECT_EQ(shop.asked, (std::vector<std::string>{"buy MageTower on Mars", "upgrade slot 0 on Mars", "demolish on Mars"}));
    EXPECT_EQ(planets[1]->slots[0]->level, 1) << "the shop said no: the tower keeps its level";
    EXPECT_EQ(planets[1]->freeSlotCount(), 5) << "the shop said no: the tower stands, none was added";
    EXPECT_EQ(s.widgets->freeSlotsLabel->getCaption(), "5");

    // The game's own shop pulls the tower down, and says whether there was one.
    gui->setGame(game.get());
    click(s.widgets->demolishButton.get());
    EXPECT_EQ(planets[1]->freeSlotCount(), 6);
    EXPECT_FALSE(game->demolish(*planets[1])) << "nothing left to pull down";
}

// The aim button cycles the chosen planet's mode, says it in the message line and on itself; the
// other planets keep theirs.
TEST_F(GuiTest, TheAimButtonCyclesTheChosenPlanetsModeAndSaysIt)
{
    givePlanets(2);
    gui->setTowerTypes(allTypes);
    GuiState& s = guiState;
    click(s.widgets->planetButtons[1].get());
    click(s.widgets->firstTowerButton.get());
    // The button's caption is written by update, so it is refreshed before the first look.
    gui->update(0.0f, {});
    EXPECT_EQ(s.widgets->aimButton->getCaption(), "Ziel: festhalten");
    // Four clicks go once round the modes and end at the starting one.
    for (const char* word : {"sonnennah", "staerkster", "in Reichweite", "festhalten"}) {
        click(s.widgets->aimButton.get());
        gui->update(0.0f, {});
        EXPECT_EQ(s.widgets->messageLabel->getCaption(), std::string("Ziel: ") + word);
        EXPECT_EQ(s.widgets->aimButton->getCaption(), std::string("Ziel: ") + word);
    }
    // A fifth click leaves the planet on a mode other than the starting one; otherwise both
    // planets would read Hold and the last check would prove nothing.
    click(s.widgets->aimButton.get());
    EXPECT_EQ(planets[1]->aim, AimMode::NearestSun);
    EXPECT_EQ(planets[0]->aim, AimMode::Hold);
}

// The build window shows what demolishing pays back and the whole seconds left, while it pays.
TEST_F(GuiTest, TheRefundAndItsSecondsShowWhileDemolishingPays)
{
    givePlanets(1);
    gui->setTowerTypes(allTypes);
    GuiState& s = guiState;
    click(s.widgets->firstTowerButton.get());
    game->ledger.open(100);
    gui->update(0.0f, {});
    EXPECT_FALSE(s.widgets->refundLabel->isVisible()) << "nothing to pull down";
    click(s.widgets->buildButton.get());
    struct Case {
        float age;
        bool shown;
        const char* text;
    };
    // The seconds left are rounded up: at age 4.1 there is 0.9 left, shown as 1 s. At exactly 5
    // the refund is over and the label hides.
    for (const Case c : {Case{0.0f, true, "Zurueck: 50 (5 s)"}, Case{4.1f, true, "Zurueck: 50 (1 s)"},
                         Case{5.0f, false, ""}}) {
        // Sets the tower's age by hand instead of letting play pass.
        planets[0]->lastTower()->age = c.age;
        gui->update(0.0f, {});
        EXPECT_EQ(s.widgets->refundLabel->isVisible(), c.shown) << c.age;
        if (c.shown) {
            EXPECT_EQ(s.widgets->refundLabel->getCaption(), c.text);
        }
    }
}

// A tower picked on its slot rises a level for the price the Upgrade button names, dimmed while the
// credits fall short; demolishing within the undo's seconds takes the level and the price back,
// later it pulls down the newest tower as ever.
TEST_F(GuiTest, TheUpgradeButtonPaysForALevelAndDemolishingUndoesItInTime)
{
    givePlanets(2);
    gui->setTowerTypes(allTypes);
    GuiState& s = guiState;
    click(s.widgets->planetButtons[1].get());
    click(s.widgets->firstTowerButton.get());  // BaseTower
    game->ledger.open(1000);
    click(s.widgets->buildButton.get());
    click(s.widgets->buildButton.get());
    gui->update(0.0f, {});
    EXPECT_FALSE(s.widgets->upgradeButton->isVisible()) << "nothing picked yet";
    // A slot's button shows the first two letters of the tower type and its level, or a dash when
    // the slot is empty.
    EXPECT_EQ(s.widgets->slotButtons[1]->getCaption(), "Ba1");
    EXPECT_EQ(s.widgets->slotButtons[2]->getCaption(), "-");

    click(s.widgets->slotButtons[0].get());
    EXPECT_EQ(s.pickedTowerOrNull(), planets[1]->slots[0]);
    // One credit short of the 75 the first upgrade costs: the button shows, but dimmed, and a
    // click changes nothing.
    game->ledger.open(74);
    gui->update(0.0f, {});
    ASSERT_TRUE(s.widgets->upgradeButton->isVisible());
    EXPECT_EQ(s.widgets->upgradeButton->getCaption(), "Ausbau 75");
    const gcn::Color dimmed = s.widgets->upgradeButton->getForegroundColor();
    click(s.widgets->upgradeButton.get());
    EXPECT_EQ(planets[1]->slots[0]->level, 1) << "74 credits do not pay 75";
    EXPECT_EQ(game->balance(), 74);

    game->ledger.open(300);
    gui->update(0.0f, {});
    EXPECT_NE(s.widgets->upgradeButton->getForegroundColor(), dimmed) << "the credits pay now";
    // Ages the tower in slot 0 to 10 seconds and the one in slot 1 to 20, both past the undo, so
    // that the refund seen next can come only from the upgrade.
    for (int age : {10, 20}) planets[1]->slots[age / 10 - 1]->age = static_cast<float>(age);
    click(s.widgets->upgradeButton.get());
    EXPECT_EQ(planets[1]->slots[0]->level, 2);
    EXPECT_EQ(game->balance(), 225);
    gui->update(0.0f, {});
    EXPECT_EQ(s.widgets->slotButtons[0]->getCaption(), "Ba2");
    EXPECT_EQ(s.widgets->upgradeButton->getCaption(), "Ausbau 125");
    EXPECT_EQ(s.widgets->refundLabel->getCaption(), "Zurueck: 75 (5 s)");

    // The undo takes back the upgrade, not the newest tower, which was bought before it.
    click(s.widgets->demolishButton.get());
    EXPECT_EQ(planets[1]->slots[0]->level, 1);
    EXPECT_EQ(game->balance(), 300);
    EXPECT_EQ(planets[1]->freeSlotCount(), 4);
    EXPECT_FALSE(game->refund(*planets[1]).credits > 0) << "both towers stood long before";

    // Past the undo's seconds the upgrade stays and demolishing pulls down the newest tower, free.
    click(s.widgets->upgradeButton.get());
    // The second upgrade, to level 3, costs 125: 300 - 75 - 125 leaves 100.
    click(s.widgets->upgradeButton.get());
    EXPECT_EQ(planets[1]->slots[0]->level, 3);
    EXPECT_EQ(game->balance(), 100);
    gui->update(0.0f, {});
    EXPECT_FALSE(s.widgets->upgradeButton->isVisible()) << "level 3 is the top";
    // Exactly UndoSeconds is already too late, so the upgrade can no longer be taken back.
    planets[1]->slots[0]->sinceUpgrade = Game::UndoSeconds;
    click(s.widgets->demolishButton.get());
    EXPECT_EQ(planets[1]->slots[0]->level, 3);
    // The tower in slot 1 goes, and slot 0 keeps its level 3. The balance stays at 100 because the
    // removed tower was 20 seconds old.
    EXPECT_EQ(planets[1]->freeSlotCount(), 5);
    EXPECT_EQ(game->balance(), 100);
}

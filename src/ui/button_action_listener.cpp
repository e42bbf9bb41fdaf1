/*
 * Turns button clicks into changes of the shared guiState and calls to the tower shop. The action
 * method finds the clicked widget by comparing pointers, first along a chain of single buttons,
 * then through the slot and planet buttons. The helpers read the current selection from guiState
 * and do nothing to a planet when none is selected. After a change that the build window shows, it
 * is refreshed from here.
 */
#include "ui/button_action_listener.h"

#include "ui/gui_state.h"
#include "language/language.h"
#include "ui/mygui.h"
#include "ui/tower_figures.h"
#include "ui/tower_picking.h"
#include "ui/tower_shop.h"
#include "world/planet.h"

#include <guichan/actionevent.hpp>

namespace {

// The fourth value is the alpha: clear shows nothing, while faint lays a light shade over a scroll
// button that has reached its end.
const gcn::Color clear(0, 0, 0, 0);
const gcn::Color faint(0, 0, 0, 50);

void openBuildWindow(int towerType)
{
    GuiState& s = guiState;
    // Without a level on show (before the first, after a damaged one) there is nothing to build.
    if (s.towerTypeCount == 0) return;
    s.selectedTowerType = towerType;
    s.buildWindowVisible = true;
    s.widgets->buildWindow->setVisible(true);
    Mygui::refreshBuildWindow();
}

// A step can move the list away from either end, so both shades go first; the caller then shades
// the button whose end has been reached.
void showBothScrollButtons()
{
    guiState.widgets->scrollUpButton->setBaseColor(clear);
    guiState.widgets->scrollDownButton->setBaseColor(clear);
}

// A choice outside the level (the second picture of a single tower type, a level without
// planets) buys nothing.
void build()
{
    GuiState& s = guiState;
    const std::string* type = s.selectedTowerTypeOrNull();
    Planet* planet = s.selectedPlanetOrNull();
    if (!type || !planet || !s.shop) return;
    // A refused purchase changes nothing, so the window is refreshed only after a successful one.
    if (s.shop->buy(*planet, *type)) Mygui::refreshBuildWindow();
}

void demolish()
{
    GuiState& s = guiState;
    Planet* planet = s.selectedPlanetOrNull();
    if (planet && s.shop) {
        // Asked before demolishing, while the tower is still there to be valued; the message
        // appears only if the demolition succeeds and returns credits.
        const TowerShop::Refund back = s.shop->refund(*planet);
        if (s.shop->demolish(*planet) && back.credits > 0)
            s.showMessage(language::translated("Rueckgaengig: +%s Credits", std::to_string(back.credits)), 1.5f);
    }
    Mygui::refreshBuildWindow();
}

// Each planet keeps its mode for the day: a new level brings new planets, which hold.
void cycleAim()
{
    GuiState& s = guiState;
    Planet* planet = s.selectedPlanetOrNull();
    if (!planet) return;
    planet->aim = nextAimMode(planet->aim);
    s.showMessage(aimLine(planet->aim), 1.5f);
}

}  // namespace

void ButtonActionListener::action(const gcn::ActionEvent& event)
{
    GuiState& s = guiState;
    const gcn::Widget* source = event.getSource();

    if (source == s.widgets->firstTowerButton.get()) {
        openBuildWindow(s.scrollIndex);
    } else if (source == s.widgets->secondTowerButton.get()) {
        openBuildWindow(s.scrollIndex + 1);
    } else if (source == s.widgets->scrollUpButton.get()) {
        if (s.scrollIndex > 0 && s.towerTypeCount > 2) {
            --s.scrollIndex;
            showBothScrollButtons();
        }
        if (s.scrollIndex == 0) s.widgets->scrollUpButton->setBaseColor(faint);
    } else if (source == s.widgets->scrollDownButton.get()) {
        // Two types show at a time, so the last valid index is the count less two: with five types
        // scrolling stops at 3, showing types 3 and 4.
        if (s.towerTypeCount - 2 > s.scrollIndex) {
            ++s.scrollIndex;
            showBothScrollButtons();
        }
        if (s.towerTypeCount - s.scrollIndex == 2) s.widgets->scrollDownButton->setBaseColor(faint);
    } else if (source == s.widgets->buildButton.get()) {
        build();
    } else if (source == s.widgets->hideButton.get()) {
        if (s.buildWindowVisible) {
            s.buildWindowVisible = false;
            s.widgets->buildWindow->setVisible(false);
        }
    } else if (source == s.widgets->demolishButton.get()) {
        demolish();
    } else if (source == s.widgets->aimButton.get()) {
        cycleAim();
    } else if (source == s.widgets->upgradeButton.get()) {
        upgradePickedTower();
    }
    // A button's place in slotButtons is the slot number handed to pickSlot.
    for (int slot = 0; slot < Planet::MaxSlots; ++slot)
        if (source == s.widgets->slotButtons[slot].get()) pickSlot(slot);

    // Button i stands for planet i. The planet list sets the bound, so planetButtons must hold at
    // least as many entries.
    for (std::size_t i = 0; i < s.planetList.size(); ++i) {
        if (source == s.widgets->planetButtons[i].get()) {
            s.selectedPlanet = static_cast<int>(i);
            s.planetChosen = true;
            // A closed window can wait, since openBuildWindow refreshes it when it next opens.
            if (s.buildWindowVisible) Mygui::refreshBuildWindow();
        }
    }
}
